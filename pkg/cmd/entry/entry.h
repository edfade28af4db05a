#pragma once

// What both programs' main functions do around their command tree: make the
// standard descriptors safe to use, run the command, make sure its output
// really reached standard output, and print a failure's message.

#include <string>
#include <vector>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/iostreams/iostreams.h"

namespace vrn::entry {

// Call first thing in main, before anything opens a file. A program started
// with standard input, output or error closed would hand that number to the
// next file it opens (libcurl's socket taking descriptor 1 would receive the
// command's output), so each closed one is opened here: standard input and
// error on /dev/null, standard output on /dev/full, where every write fails
// as it should for output nobody can receive.
void OpenClosedStandardDescriptors();

// Runs the command tree on the arguments and gives the exit status: 0, or 1
// after "Error: <message>" on standard error, with the message's control
// characters made visible; for a value that would have been asked for
// (iostreams::kUnaskedKind), a person at the terminal is told on the next
// line why prompts are off. An Error::Exit gives its own status after its
// message alone (visible at a terminal). Output that could not be written (a full disk, a
// closed pipe) is a failure, "cannot write to stdout", not a success with
// nothing printed, unless it was a pager quitting early. Help goes through
// the pager; the progress line is erased and the pager waited for before
// the message and the return. A command that runs out of memory ends with
// "Error: out of memory" and 1.
int Run(command::Command& root, iostreams::IOStreams& streams, const std::vector<std::string>& args);

}  // namespace vrn::entry
