#include "pkg/cmd/cmdutil/delete.h"

#include <fmt/format.h>

#include "pkg/cli/command/args.h"
#include "pkg/cli/prompt/prompt.h"
#include "pkg/cmd/cmdutil/session.h"

namespace vrn::cmdutil {

Result<bool> ConfirmDeletion(Factory& factory, bool yes, std::string_view thing, std::string_view id) {
  if (yes) return true;
  if (!factory.IOStreams->IsInteractive()) {
    return Fail("cannot delete {}: confirmation required, use --yes to confirm", thing);
  }
  prompt::Terminal terminal(*factory.IOStreams);
  return prompt::Confirm(terminal, fmt::format("Delete {} {}?", thing, id));
}

std::unique_ptr<command::Command> NewDeleteCommand(Factory& factory, DeleteSpec spec) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = spec.use;
  cmd->Short = spec.short_text;
  cmd->ArgsRule = command::args::Exact(1);
  auto yes = std::make_shared<bool>(false);
  cmd->Flags().Bool(yes.get(), "yes", 'y', false, "Skip confirmation prompt");
  cmd->Run = [&factory, yes, spec = std::move(spec)](command::Command&, const command::Args& args) -> Status {
    auto confirmed = ConfirmDeletion(factory, *yes, spec.thing, args[0]);
    if (!confirmed) return Fail(confirmed.error());
    if (!*confirmed) return {};
    auto session = NewSession(factory);
    if (!session) return Fail(session.error());
    auto data = session->client->Do(spec.document, {{"input", {{spec.input_key, args[0]}}}});
    if (!data) return Fail(data.error());
    factory.IOStreams->Out() << fmt::format("Deleted {} {}\n", spec.thing, args[0]);
    return {};
  };
  return cmd;
}

}  // namespace vrn::cmdutil
