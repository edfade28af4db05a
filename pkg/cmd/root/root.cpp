#include "pkg/cmd/root/root.h"

#include "pkg/cli/command/documents_command.h"
#include "pkg/cmd/api/api.h"
#include "pkg/cmd/auditlog/auditlog.h"
#include "pkg/cmd/auth/auth.h"
#include "pkg/cmd/browse/browse.h"
#include "pkg/cmd/completion/completion.h"
#include "pkg/cmd/config/config.h"
#include "pkg/cmd/context/context.h"
#include "pkg/cmd/control/control.h"
#include "pkg/cmd/documentversion/documentversion.h"
#include "pkg/cmd/evidence/evidence.h"
#include "pkg/cmd/finding/finding.h"
#include "pkg/cmd/framework/framework.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/oscal/oscal.h"
#include "pkg/cmd/report/report.h"
#include "pkg/cmd/risk/risk.h"
#include "pkg/cmd/root/environment_topic.h"
#include "pkg/cmd/soa/soa.h"
#include "pkg/cmd/user/user.h"
#include "pkg/cmd/version/version.h"
#include "pkg/cmd/webhook/webhook.h"

namespace vrn::cmd::root {

std::unique_ptr<command::Command> NewCmdRoot(cmdutil::Factory& factory) {
  auto root = std::make_unique<command::Command>();
  root->Use = "vrn <command> [flags]";
  root->Short = "Varnu CLI";
  root->Long = "vrn is a command-line tool for interacting with the Varnu platform.";

  struct GlobalFlags {
    bool no_interactive = false;
    bool no_color = false;
  };
  auto flags = std::make_shared<GlobalFlags>();
  root->PersistentFlags().Bool(&flags->no_interactive, "no-interactive", 0, false,
                               "Disable interactive prompts (also set via VARNU_NO_INTERACTIVE=1, CI=true, DEBIAN_FRONTEND=noninteractive, or TERM=dumb)");
  root->PersistentFlags().Bool(&flags->no_color, "no-color", 0, false,
                               "Disable ANSI color output (also set via NO_COLOR or TERM=dumb)");

  root->PersistentPreRun = [&factory, flags](command::Command&, const command::Args&) -> Status {
    // The flags can only switch a setting on, never back off.
    if (flags->no_interactive) factory.IOStreams->ForceNonInteractiveBy("--no-interactive");
    if (flags->no_color) factory.IOStreams->ForceNoColor = true;
    factory.IOStreams->ApplyColorProfile();
    return {};
  };
  root->VersionRun = [&factory](command::Command&, const command::Args&) -> Status {
    version::PrintVersion(factory);
    return {};
  };

  root->AddCommand(api::NewCmdAPI(factory));
  root->AddCommand(NewCmdEnvironment());
  root->AddCommand(auditlog::NewCmdAuditLog(factory));
  root->AddCommand(auth::NewCmdAuth(factory));
  root->AddCommand(browse::NewCmdBrowse(factory));
  root->AddCommand(completion::NewCmdCompletion(factory));
  root->AddCommand(config::NewCmdConfig(factory));
  root->AddCommand(context::NewCmdContext(factory));
  root->AddCommand(control::NewCmdControl(factory));
  root->AddCommand(documentversion::NewCmdDocumentVersion(factory));
  root->AddCommand(evidence::NewCmdEvidence(factory));
  root->AddCommand(finding::NewCmdFinding(factory));
  root->AddCommand(framework::NewCmdFramework(factory));
  root->AddCommand(org::NewCmdOrg(factory));
  root->AddCommand(oscal::NewCmdOscal(factory));
  root->AddCommand(report::NewCmdReport(factory));
  root->AddCommand(risk::NewCmdRisk(factory));
  root->AddCommand(soa::NewCmdSoa(factory));
  root->AddCommand(user::NewCmdUser(factory));
  root->AddCommand(version::NewCmdVersion(factory));
  root->AddCommand(webhook::NewCmdWebhook(factory));
  // For the local platform's checks: the documents the commands above send.
  root->AddCommand(command::NewDocumentsCommand());
  return root;
}

}  // namespace vrn::cmd::root
