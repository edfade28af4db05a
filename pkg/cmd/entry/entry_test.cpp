/*
 * Runs commands through entry::Run and compares the exit status and the exact text on the error
 * stream with what each case expects. Both tests walk a table, and each case gets its own string
 * streams and root command, so no output carries over to the next. The first test gives the
 * streams no descriptors; the second lends them one end of a pseudo-terminal, since the note about
 * prompts depends on a person being there.
 */
#include "pkg/cmd/entry/entry.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <new>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vrn::entry {
namespace {

TEST(EntryRun, EndsWithTheCommandsOutcome) {
  struct Case {
    std::string name;
    command::RunFunc run;
    int want_status;
    std::string want_err;
  };
  // Control characters must come out visible: the escape byte 0x1b is expected as the two
  // characters ^[, so the terminal sequence "\x1b[2J" ends up as "^[[2J".
  const std::vector<Case> cases = {
      {"success", [](command::Command&, const command::Args&) -> Status { return {}; }, 0, ""},
      {"failure", [](command::Command&, const command::Args&) -> Status { return Fail("bad \x1b[2J input"); }, 1,
       "Error: bad ^[[2J input\n"},
      // An allocation that fails anywhere in a command, not only where a
      // library's failure is turned into an error.
      {"out of memory",
       [](command::Command&, const command::Args&) -> Status {
         // 100,000 characters are held when the exception leaves, and unwinding frees them before
         // Run writes its message.
         std::vector<std::string> held(1000, std::string(100, 'x'));
         throw std::bad_alloc();
       },
       1, "Error: out of memory\n"},
  };
  for (const Case& c : cases) {
    std::istringstream in;
    std::ostringstream out, err;
    iostreams::IOStreams streams(in, out, err, -1, -1);
    command::Command root;
    root.Use = "app";
    root.Run = c.run;
    EXPECT_EQ(entry::Run(root, streams, {}), c.want_status) << c.name;
    EXPECT_EQ(err.str(), c.want_err) << c.name;
  }
}

// A refusal for a value that would have been asked for says, at a terminal,
// what turned prompts off; any other failure, or no terminal, leaves the
// Error line alone.
TEST(EntryRun, TellsAPersonAtTheTerminalWhyNothingWasAsked) {
  // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal. The
  // other end can be opened only after grantpt and unlockpt.
  const int controller = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(controller, 0);
  ASSERT_EQ(grantpt(controller), 0);
  ASSERT_EQ(unlockpt(controller), 0);
  const int tty = open(ptsname(controller), O_RDWR | O_NOCTTY);
  ASSERT_GE(tty, 0);
  // The kind, not the message, is what Run looks at; the wrapped case expects it to survive Wrap.
  const Error unasked("cannot delete risk: confirmation required, use --yes to confirm",
                      std::string(iostreams::kUnaskedKind));
  struct Case {
    std::string name;
    Error error;
    int fd;
    std::string want_err;
  };
  const std::vector<Case> cases = {
      {"unasked at a terminal", unasked, tty,
       "Error: cannot delete risk: confirmation required, use --yes to confirm\n"
       "Prompts are off because of DEBIAN_FRONTEND=noninteractive\n"},
      {"wrapped", Wrap("cannot go on", unasked), tty,
       "Error: cannot go on: cannot delete risk: confirmation required, use --yes to confirm\n"
       "Prompts are off because of DEBIAN_FRONTEND=noninteractive\n"},
      {"another failure", Error("not logged in; run 'vrn auth login' first"), tty,
       "Error: not logged in; run 'vrn auth login' first\n"},
      {"no terminal", unasked, -1, "Error: cannot delete risk: confirmation required, use --yes to confirm\n"},
  };
  for (const Case& c : cases) {
    std::istringstream in;
    std::ostringstream out, err;
    iostreams::IOStreams streams(in, out, err, c.fd, c.fd, c.fd);
    // Set in every case, so that only the error's kind and the descriptor decide whether the note
    // is printed.
    streams.ForceNonInteractiveBy("DEBIAN_FRONTEND=noninteractive");
    command::Command root;
    root.Use = "app";
    root.Run = [&c](command::Command&, const command::Args&) -> Status { return Fail(c.error); };
    EXPECT_EQ(entry::Run(root, streams, {}), 1) << c.name;
    EXPECT_EQ(err.str(), c.want_err) << c.name;
  }
  close(tty);
  close(controller);
}

}  // namespace
}  // namespace vrn::entry
