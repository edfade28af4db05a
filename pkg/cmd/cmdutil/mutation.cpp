#include "pkg/cmd/cmdutil/mutation.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "pkg/cli/command/args.h"
#include "pkg/cli/text/visible.h"
#include "pkg/cmd/cmdutil/date_input.h"
#include "pkg/cmd/cmdutil/document_read.h"
#include "pkg/cmd/cmdutil/person.h"
#include "pkg/cmd/cmdutil/output.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/cmdutil/prompts.h"

namespace vrn::cmdutil {

Result<Json> Mutate(Session& session, std::string_view document, const api::Variables& input,
                    const std::vector<std::string>& path, const RecordShape& shape) {
  auto data = session.client->Do(document, {{"input", input}});
  if (!data) return Fail(data.error());
  auto record = DecodeRecordAt(*data, path, shape);
  if (!record) return Fail(Wrap("cannot parse response", record.error()));
  // A platform that answers without the result has not done the change, or
  // has not said so: either way success must not be reported.
  const std::string where = fmt::format("{}", fmt::join(path, "."));
  if (record->is_null()) return Fail("the response holds no {}", where);
  if (record->contains("id") && (*record)["id"] == "") return Fail("the response's {} holds no id", where);
  return record;
}

Result<Json> CheckDeleteResult(std::string_view data, std::string_view member, std::string_view id_field,
                               std::string_view id) {
  auto answer = ParseData(data);
  if (!answer) return Fail(Wrap("cannot parse response", answer.error()));
  // An answer to another mutation, or one that names another record, says
  // nothing about the record asked for: it cannot be reported as deleted.
  const auto result = answer->is_object() ? answer->find(member) : answer->end();
  if (result == answer->end() || !result->is_object()) return Fail("the response holds no {}", member);
  const auto named = result->find(id_field);
  if (named != result->end() && !named->is_null() &&
      (!named->is_string() || named->get_ref<const std::string&>() != id)) {
    return Fail("the response's {} names another record: {}", member,
                text::Visible(named->is_string() ? named->get<std::string>() : named->dump()));
  }
  return std::move(*result);
}

void InputFlags::Register(command::Command& command, const std::vector<InputFlag>& flags) {
  for (const auto& flag : flags) {
    Bound& bound = bound_.emplace_back();
    bound.flag = flag;
    command::Flag* registered = nullptr;
    switch (flag.kind) {
      case InputKind::kText:
      case InputKind::kNullableText:
      case InputKind::kDate:
      case InputKind::kPerson:
        registered = &command.Flags().String(&bound.text, flag.flag, 0, "", flag.usage);
        break;
      case InputKind::kInt:
        registered = &command.Flags().Int(&bound.number, flag.flag, 0, 0, flag.usage);
        break;
      case InputKind::kBool:
        registered = &command.Flags().Bool(&bound.boolean, flag.flag, 0, false, flag.usage);
        break;
      case InputKind::kTextList:
        registered = &command.Flags().StringSlice(&bound.list, flag.flag, 0, flag.usage);
        break;
    }
    registered->completions = flag.completions.empty() ? flag.allowed : flag.completions;
    if (flag.file) twins_.Add(command, flag.flag, &bound.text);
  }
}

Result<api::Variables> InputFlags::Given(const command::Command& command, std::istream& in) {
  return Read(command, in, true);
}

Result<api::Variables> InputFlags::Filled(const command::Command& command, std::istream& in) {
  return Read(command, in, false);
}

Status InputFlags::CheckAllowed(const Bound& bound) {
  if (bound.flag.allowed.empty()) return {};
  if (bound.flag.kind != InputKind::kTextList) return ValidateEnum(bound.flag.flag, bound.text, bound.flag.allowed);
  for (const auto& item : bound.list) {
    if (auto status = ValidateEnum(bound.flag.flag, item, bound.flag.allowed); !status) return status;
  }
  return {};
}

Status InputFlags::CheckAllowed(const command::Command& command) const {
  for (const Bound& bound : bound_) {
    if (!command.Changed(bound.flag.flag)) continue;
    if (auto status = CheckAllowed(bound); !status) return status;
  }
  return {};
}

bool InputFlags::BoolOf(std::string_view flag) const {
  return std::ranges::any_of(bound_, [flag](const Bound& bound) {
    return bound.flag.kind == InputKind::kBool && bound.flag.flag == flag && bound.boolean;
  });
}

Status InputFlags::Ask(Factory& factory) {
  for (Bound& bound : bound_) {
    if (bound.flag.ask.empty()) continue;
    auto status = bound.flag.choices.empty() ? AskText(factory, bound.flag.ask, bound.text)
                                             : AskChoice(factory, bound.flag.ask, bound.flag.choices, bound.text);
    if (!status) return status;
  }
  // Only once every question is answered: a person is not stopped half-way.
  for (const Bound& bound : bound_) {
    if (bound.flag.ask.empty()) continue;
    if (auto status = RequireValue(bound.flag.flag, bound.text); !status) return status;
  }
  return {};
}

Result<api::Variables> InputFlags::Read(const command::Command& command, std::istream& in, bool update) {
  if (auto status = twins_.Read(command, in); !status) return Fail(status.error());
  api::Variables input = api::Variables::object();
  for (const Bound& bound : bound_) {
    const InputFlag& flag = bound.flag;
    const bool given = GivenOrTwin(command, flag.flag);
    const bool text = flag.kind == InputKind::kText || flag.kind == InputKind::kNullableText ||
                      flag.kind == InputKind::kDate || flag.kind == InputKind::kPerson;
    if (update) {
      if (!given) continue;
    } else {
      // A create sends what it must and leaves the rest to the platform:
      // no empty optional text, and no value its `only_with` flag rules out.
      // A bool is always a value, false when not given.
      const bool sent = flag.required || !flag.ask.empty() || flag.kind == InputKind::kBool ||
                        (given && !(text && bound.text.empty()));
      if (!sent || (!flag.only_with.empty() && !BoolOf(flag.only_with))) continue;
      if (text && bound.text.empty()) {
        input[flag.key] = "";  // a required value given empty goes as given
        continue;
      }
    }
    if (auto status = CheckAllowed(bound); !status) return Fail(status.error());
    const std::string& key = flag.key;
    switch (flag.kind) {
      case InputKind::kText: input[key] = bound.text; break;
      case InputKind::kNullableText:
      case InputKind::kPerson:
        input[key] = bound.text.empty() ? api::Variables(nullptr) : api::Variables(bound.text);
        break;
      case InputKind::kDate: {
        if (bound.text.empty()) {
          input[key] = nullptr;
          break;
        }
        auto date = DateInput(flag.flag, bound.text);
        if (!date) return Fail(date.error());
        input[key] = std::move(*date);
        break;
      }
      case InputKind::kInt: input[key] = bound.number; break;
      case InputKind::kBool:
        if (flag.bool_texts.size() == 2) {
          input[key] = flag.bool_texts[bound.boolean ? 1 : 0];
        } else {
          input[key] = bound.boolean;
        }
        break;
      case InputKind::kTextList: input[key] = bound.list; break;
    }
  }
  return input;
}

Status InputFlags::ResolvePeople(api::Sender& client, std::string_view organization, api::Variables& input) const {
  for (const Bound& bound : bound_) {
    if (bound.flag.kind != InputKind::kPerson) continue;
    const auto value = input.find(bound.flag.key);
    if (value == input.end() || !value->is_string() || !NeedsPersonLookup(value->get_ref<const std::string&>())) {
      continue;
    }
    auto id = ResolvePerson(client, organization, value->get_ref<const std::string&>());
    if (!id) return Fail(id.error());
    *value = std::move(*id);
  }
  return {};
}

bool InputFlags::HasPerson() const {
  return std::ranges::any_of(bound_, [](const Bound& bound) { return bound.flag.kind == InputKind::kPerson; });
}

std::unique_ptr<command::Command> NewUpdateCommand(Factory& factory, UpdateDefinition definition) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = definition.use;
  cmd->Short = definition.short_text;
  cmd->ArgsRule = command::args::Exact(1);
  auto inputs = std::make_shared<InputFlags>();
  inputs->Register(*cmd, definition.flags);
  cmd->Documents = {definition.document};
  AddRead(*cmd, definition.document, definition.path, definition.record);
  if (inputs->HasPerson()) AddPeopleDocument(*cmd);
  auto output = AddOutputFlag(*cmd);
  cmd->Run = [&factory, inputs, output, definition = std::move(definition)](command::Command& self,
                                                                            const command::Args& args) -> Status {
    if (auto status = ValidateOutputFlag(*output, *factory.IOStreams); !status) return status;
    if (definition.check) {
      if (auto status = definition.check(self); !status) return status;
    }
    auto session = NewSession(factory);
    if (!session) return Fail(session.error());
    auto given = inputs->Given(self, factory.IOStreams->In());
    if (!given) return Fail(given.error());
    api::Variables input = {{"id", args[0]}};
    input.update(*given);
    if (input.size() == 1) return Fail("at least one field must be specified for update");
    // An update has no --org: a person is looked up in the host's own
    // organization, and only when some value needs a look-up.
    if (auto status = inputs->ResolvePeople(*session->client, session->host.config.Organization, input); !status) {
      return status;
    }
    auto record = Mutate(*session, definition.document, input, definition.path, definition.record);
    if (!record) return Fail(record.error());
    return PrintOutcome(factory.IOStreams->Out(), *output, *record,
                        fmt::format("Updated {} {} ({})\n", definition.thing, CellText((*record)["id"]),
                                    CellText((*record)[definition.name_field])));
  };
  return cmd;
}

}  // namespace vrn::cmdutil
