/*
 * Builds the command that checks an evidence package. The path decides which reader gathers the
 * files, CheckPackage compares them, and its lines are printed before the status is returned. A
 * reader's failure ends the run before anything is compared.
 */
#include <filesystem>

#include "pkg/cli/command/args.h"
#include "pkg/cmd/evidence/evidence.h"
#include "pkg/cmd/evidence/package_check.h"

namespace vrn::cmd::evidence {

std::unique_ptr<command::Command> NewCmdVerify(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "verify <path>";
  cmd->Short = "Check an evidence package against its manifest";
  cmd->Long =
      "Check a package's folder or tar.gz against its manifest.json and SHA256SUMS: every file's SHA-256,\n"
      "size and record count. Each file that differs, is missing or is there without being listed is\n"
      "named; the status is 0 only when everything matches.";
  cmd->Example =
      "  vrn evidence verify evidence-2027-q1.tar.gz\n"
      "  vrn evidence verify evidence";
  cmd->ArgsRule = command::args::Exact(1);
  // The factory is captured by reference, so it must outlive the command.
  cmd->Run = [&factory](command::Command&, const command::Args& args) -> Status {
    const std::string& path = args[0];
    // With an error code is_directory does not throw; a path that does not exist counts as no
    // folder and goes to ReadArchive.
    std::error_code error;
    const bool folder = std::filesystem::is_directory(path, error);
    auto files = folder ? ReadFolder(path) : ReadArchive(path);
    if (!files) return Fail(files.error());
    const std::vector<std::string> problems = CheckPackage(*files);
    auto& out = factory.IOStreams->Out();
    for (const std::string& line : problems) out << line << "\n";
    // The error carries only the number of files, as their names have gone to the output by now.
    if (!problems.empty()) {
      return Fail("the package does not match its manifest: {} {}", problems.size(),
                  problems.size() == 1 ? "file" : "files");
    }
    out << fmt::format("All {} files match the manifest and SHA256SUMS.\n", files->size());
    return {};
  };
  return cmd;
}

}  // namespace vrn::cmd::evidence
