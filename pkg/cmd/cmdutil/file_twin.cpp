/*
 * Gives text flags a second flag that names a file. Add registers the twin while the command is
 * built; Read, called once the command line is parsed, checks the combinations and then copies the
 * texts into the flags' own variables.
 */
#include "pkg/cmd/cmdutil/file_twin.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "pkg/cli/text/visible.h"
#include "pkg/cmd/iostreams/read_all.h"

namespace vrn::cmdutil {

std::string FileTwinName(std::string_view flag) { return std::string(flag) + "-file"; }

Result<std::string> ReadTextFile(std::string_view path, std::istream& in) {
  Result<std::string> text;
  if (path == "-") {
    text = iostreams::ReadAll(in);
  } else {
    std::ifstream file{std::string(path), std::ios::binary};
    // Only a failed open is caught here; a path that opens but cannot be read fails in ReadAll and
    // is wrapped below.
    if (!file) return Fail("cannot read {}: {}", text::Visible(path), std::strerror(errno));
    text = iostreams::ReadAll(file);
  }
  if (!text) {
    return Fail(
        Wrap(fmt::format("cannot read {}", path == "-" ? "from stdin" : text::Visible(path)), std::move(text.error())));
  }
  // Tested before the bare \n, which also ends a \r\n text: the other order would leave a stray \r
  // behind.
  if (text->ends_with("\r\n")) {
    text->resize(text->size() - 2);
  } else if (text->ends_with('\n')) {
    text->pop_back();
  }
  return text;
}

void FileTwins::Add(command::Command& command, std::string_view flag, std::string* target) {
  // The parser keeps a pointer to this twin's path, so the FileTwins object must stay in place
  // until parsing is done; a copy would not receive the paths.
  Twin& twin = twins_.emplace_back(Twin{std::string(flag), target, ""});
  command.Flags().String(&twin.path, FileTwinName(flag), 0, "",
                         fmt::format("Read --{} from a file (\"-\" for standard input)", flag));
}

Status FileTwins::Read(const command::Command& command, std::istream& in) const {
  for (const Twin& twin : twins_) {
    // Asks whether the flags were given, not whether they hold text, so --note= together with
    // --note-file= is refused too.
    if (command.Changed(twin.flag) && command.Changed(FileTwinName(twin.flag))) {
      return Fail("--{} and --{} cannot both be given", twin.flag, FileTwinName(twin.flag));
    }
  }
  // Standard input holds one text: a second twin would read it empty.
  const Twin* from_stdin = nullptr;
  for (const Twin& twin : twins_) {
    if (!command.Changed(FileTwinName(twin.flag)) || twin.path != "-") continue;
    if (from_stdin != nullptr) {
      return Fail("--{} and --{} cannot both read standard input", FileTwinName(from_stdin->flag),
                  FileTwinName(twin.flag));
    }
    from_stdin = &twin;
  }
  // Runs after both checks, so a bad combination changes no target. If a later file cannot be
  // read, the targets filled before it keep their new text.
  for (const Twin& twin : twins_) {
    if (!command.Changed(FileTwinName(twin.flag))) continue;
    auto text = ReadTextFile(twin.path, in);
    if (!text) return Fail(text.error());
    *twin.target = std::move(*text);
  }
  return {};
}

bool GivenOrTwin(const command::Command& command, std::string_view flag) {
  return command.Changed(flag) || command.Changed(FileTwinName(flag));
}

}  // namespace vrn::cmdutil
