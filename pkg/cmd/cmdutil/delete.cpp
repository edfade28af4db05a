#include "pkg/cmd/cmdutil/delete.h"

#include <fmt/format.h>

#include "pkg/cli/command/args.h"
#include "pkg/cli/text/visible.h"
#include "pkg/cmd/cmdutil/document_read.h"
#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/cmdutil/output.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/cmdutil/prompts.h"
#include "pkg/cmd/cmdutil/session.h"

namespace vrn::cmdutil {
namespace {

std::string Refusal(std::string_view thing) {
  return fmt::format("cannot delete {}: confirmation required, use --yes to confirm", thing);
}

std::string Question(std::string_view thing, std::string_view id) { return fmt::format("Delete {} {}?", thing, id); }

}  // namespace

Result<bool> ConfirmAction(Factory& factory, bool yes, std::string_view refusal, std::string_view question) {
  if (yes) return true;
  if (!factory.IOStreams->IsInteractive()) return FailUnasked(std::string(refusal));
  return factory.Prompter->Confirm(question);
}

std::unique_ptr<command::Command> NewDeleteCommand(Factory& factory, DeleteDefinition definition) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = definition.use;
  cmd->Short = definition.short_text;
  cmd->ArgsRule = command::args::Exact(1);
  cmd->Documents = {definition.document};
  AddRead(*cmd, definition.document, {definition.member},
          definition.id_field.empty() ? RecordShape{} : RecordShape{Text(definition.id_field)});
  auto yes = std::make_shared<bool>(false);
  cmd->Flags().Bool(yes.get(), "yes", 'y', false, "Skip confirmation prompt");
  auto output = AddOutputFlag(*cmd);
  cmd->Run = [&factory, yes, output, definition = std::move(definition)](command::Command&,
                                                                         const command::Args& args) -> Status {
    if (auto status = ValidateOutputFlag(*output, *factory.IOStreams); !status) return status;
    // The ID may have been copied from the platform's answers: it is shown
    // as any of their text is.
    const std::string shown_id = text::Visible(args[0]);
    auto confirmed = ConfirmAction(
        factory, *yes, definition.refusal.empty() ? Refusal(definition.thing) : definition.refusal,
        definition.question.empty() ? Question(definition.thing, shown_id)
                                    : fmt::format(fmt::runtime(definition.question), shown_id));
    if (!confirmed) return Fail(confirmed.error());
    if (!*confirmed) return {};
    auto session = NewSession(factory);
    if (!session) return Fail(session.error());
    auto data = session->client->Do(definition.document, {{"input", {{definition.input_key, args[0]}}}});
    if (!data) return Fail(data.error());
    auto result = CheckDeleteResult(*data, definition.member, definition.id_field, args[0]);
    if (!result) return Fail(result.error());
    const std::string line = definition.done.empty()
                                 ? fmt::format("Deleted {} {}\n", definition.thing, shown_id)
                                 : fmt::format(fmt::runtime(definition.done), shown_id) + "\n";
    return PrintOutcome(factory.IOStreams->Out(), *output, *result, line);
  };
  return cmd;
}

}  // namespace vrn::cmdutil
