#pragma once

// The "-file" twin of a long-text flag: --description-file PATH reads what
// --description would hold from a file, "-" meaning standard input, so that
// text of many lines need not pass through a shell's quoting.

#include <deque>
#include <istream>
#include <string>
#include <string_view>

#include "pkg/cli/command/command.h"
#include "pkg/cli/error/error.h"

namespace vrn::cmdutil {

// "description" -> "description-file".
std::string FileTwinName(std::string_view flag);

// The text at `path` ("-": all of `in`) as read, but for one final line
// break (\n or \r\n), which is dropped: an editor ends every file with one.
Result<std::string> ReadTextFile(std::string_view path, std::istream& in);

// The twins of a command's text flags.
class FileTwins {
 public:
  // Registers --<flag>-file beside the text flag `flag` bound to `target`.
  void Add(command::Command& command, std::string_view flag, std::string* target);
  // Reads each twin the command line gave into its flag's variable; giving a
  // flag and its twin both, or two twins "-", fails before any file is read.
  Status Read(const command::Command& command, std::istream& in) const;

 private:
  struct Twin {
    std::string flag;
    std::string* target;
    std::string path;
  };
  std::deque<Twin> twins_;  // stable addresses for the path variables
};

// Whether the command line gave the flag or its twin.
bool GivenOrTwin(const command::Command& command, std::string_view flag);

}  // namespace vrn::cmdutil
