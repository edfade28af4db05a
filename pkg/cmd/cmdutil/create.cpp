/*
 * Turns a CreateDefinition into a `create` command. Building it registers the flags, the reads and
 * the completions; its Run then checks, fills in and sends a single mutation, returning at the
 * first step that fails. The organization and the input flags are shared pointers because parsing
 * writes to them and Run reads them later.
 */
#include "pkg/cmd/cmdutil/create.h"

#include <fmt/format.h>

#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/document_read.h"
#include "pkg/cmd/cmdutil/output.h"
#include "pkg/cmd/cmdutil/person.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/cmdutil/session.h"

namespace vrn::cmdutil {

std::unique_ptr<command::Command> NewCreateCommand(Factory& factory, CreateDefinition definition) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "create";
  cmd->Short = definition.short_text;
  cmd->Example = definition.example;
  if (!definition.ignores_words) cmd->ArgsRule = command::args::None();
  // The flags and the completions keep the raw pointer, while the Run closure holds a share that
  // keeps the string alive for them.
  auto organization = std::make_shared<std::string>();
  if (definition.in_organization) {
    cmd->Flags().String(organization.get(), "org", 0, "", "Organization ID");
    if (!definition.organization_alias.empty()) {
      cmd->Flags()
          .String(organization.get(), definition.organization_alias, 0, "",
                  "Organization ID (the former name of --org)")
          .hidden = true;
    }
  }
  auto inputs = std::make_shared<InputFlags>();
  inputs->Register(*cmd, definition.flags);
  for (const InputFlag& flag : definition.flags) {
    if (flag.required) cmd->MarkFlagRequired(flag.flag);
  }
  cmd->Documents = {definition.document};
  AddRead(*cmd, definition.document, definition.path, definition.record);
  if (inputs->HasPerson()) AddPeopleDocument(*cmd);
  auto output = AddOutputFlag(*cmd);
  for (IDFlag& id_flag : definition.id_flags) {
    // Completion reads the same string that --org writes, so it follows the organization typed so
    // far.
    if (id_flag.in_organization) id_flag.ids.organization = organization.get();
    CompleteIDFlag(*cmd, id_flag.flag, factory, std::move(id_flag.ids));
  }
  // The loop has moved the ID lists out, so the emptied entries are dropped before the definition
  // itself moves into Run. Nothing after that move may read `definition`.
  definition.id_flags.clear();

  cmd->Run = [&factory, organization, inputs, output, definition = std::move(definition)](
                 command::Command& self, const command::Args&) -> Status {
    if (auto status = ValidateOutputFlag(*output, *factory.IOStreams); !status) return status;
    // A value outside a fixed list fails even without a sign-in.
    if (auto status = inputs->CheckAllowed(self); !status) return status;
    auto session = NewSession(factory);
    if (!session) return Fail(session.error());
    api::Variables input = api::Variables::object();
    if (definition.in_organization) {
      // Fills an empty --org in place, so the input and the people look-up below use the same ID.
      if (auto status = DefaultOrganization(*session, *organization); !status) return status;
      input["organizationId"] = *organization;
    }
    // Questions come before Filled, so that the values it collects include the answers.
    if (auto status = inputs->Ask(factory); !status) return status;
    auto filled = inputs->Filled(self, factory.IOStreams->In());
    if (!filled) return Fail(filled.error());
    input.update(*filled);
    const std::string& people_in = definition.in_organization ? *organization : session->host.config.Organization;
    // Runs on the merged input, after the dates and files have been accepted, so a bad value costs
    // no look-up request.
    if (auto status = inputs->ResolvePeople(*session->client, people_in, input); !status) return status;
    auto record = Mutate(*session, definition.document, input, definition.path, definition.record);
    if (!record) return Fail(record.error());
    // By default, thing "risk" with ID r1 and name Leak gives "Created risk r1 (Leak)" and a
    // newline; `name_field` picks what stands in the parentheses.
    const std::string line = definition.success
                                 ? definition.success(*record)
                                 : fmt::format("Created {} {} ({})\n", definition.thing, CellText((*record)["id"]),
                                               CellText((*record)[definition.name_field]));
    return PrintOutcome(factory.IOStreams->Out(), *output, *record, line);
  };
  return cmd;
}

}  // namespace vrn::cmdutil
