/*
 * Checks the note that says why prompts are off, and that it agrees with IsInteractive. Each case
 * builds its own IOStreams over string streams, while the three descriptors decide whether a
 * person could be asked: a pseudo-terminal counts as a terminal, -1 does not. The first test
 * varies the causes with all three on the terminal; the second keeps the causes and takes the
 * terminal away.
 */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/cmd/iostreams/iostreams.h"

namespace vrn::iostreams {
namespace {

// A terminal device of the test's own, closed at the end.
class Terminal {
 public:
  // The controller side has to be granted and unlocked before the device side can be opened.
  // O_NOCTTY keeps the test process from taking either as its controlling terminal.
  Terminal() {
    controller_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (controller_ < 0 || grantpt(controller_) != 0 || unlockpt(controller_) != 0) std::abort();
    device_ = open(ptsname(controller_), O_RDWR | O_NOCTTY);
    if (device_ < 0) std::abort();
  }
  // Both descriptors belong to this object, so it has to outlive the streams that are given fd();
  // the tests declare it before them.
  ~Terminal() {
    close(device_);
    close(controller_);
  }
  int fd() const { return device_; }

 private:
  int controller_ = -1;
  int device_ = -1;
};

TEST(PromptsOffNote, NamesEveryCauseInTheOrderMetThenTheSetting) {
  struct Case {
    std::vector<std::string> causes;
    bool setting_disabled;
    std::string want;
  };
  // One cause stands alone, two are joined by "and", and from three on commas are used, also
  // before the "and": CI=1, TERM=dumb and the setting make three.
  const std::vector<Case> cases = {
      {{}, false, ""},
      {{"DEBIAN_FRONTEND=noninteractive"}, false, "Prompts are off because of DEBIAN_FRONTEND=noninteractive"},
      {{"--no-interactive"}, false, "Prompts are off because of --no-interactive"},
      {{}, true, "Prompts are off because of the setting prompt=disabled"},
      {{"CI=true", "--no-interactive"}, false, "Prompts are off because of CI=true and --no-interactive"},
      {{"CI=1", "TERM=dumb"}, true, "Prompts are off because of CI=1, TERM=dumb, and the setting prompt=disabled"},
      {{"VARNU_NO_INTERACTIVE=1", "CI=true", "DEBIAN_FRONTEND=noninteractive", "TERM=dumb", "--no-interactive"},
       true,
       "Prompts are off because of VARNU_NO_INTERACTIVE=1, CI=true, DEBIAN_FRONTEND=noninteractive, TERM=dumb, "
       "--no-interactive, and the setting prompt=disabled"},
      // The switch set twice (the environment's and the flag's pre-run) is
      // one cause.
      {{"--no-interactive", "--no-interactive"}, false, "Prompts are off because of --no-interactive"},
  };
  Terminal terminal;
  for (const Case& c : cases) {
    std::istringstream in;
    std::ostringstream out, err;
    IOStreams streams(in, out, err, terminal.fd(), terminal.fd(), terminal.fd());
    for (const std::string& cause : c.causes) streams.ForceNonInteractiveBy(cause);
    // The setting is asked through a callback. It holds the case by reference, which is fine
    // because the streams end with the same turn of the loop.
    streams.PromptsDisabled = [&c] { return c.setting_disabled; };
    EXPECT_EQ(streams.PromptsOffNote(), c.want) << testing::PrintToString(c.causes);
    // A note exactly when something it names keeps the prompts away.
    EXPECT_EQ(streams.IsInteractive(), c.want.empty());
  }
}

// Without a person at the terminal nobody could have been asked anyway, and
// standard error stays what scripts read today.
TEST(PromptsOffNote, SaysNothingUnlessInputOutputAndErrorAreTerminals) {
  Terminal terminal;
  const int tty = terminal.fd();
  struct Case {
    int in, out, err;
    std::string want;
  };
  // The causes are the same in every row, so a single descriptor of -1 is enough to silence the
  // note.
  const std::vector<Case> cases = {
      {tty, tty, tty, "Prompts are off because of CI=true and the setting prompt=disabled"},
      {-1, tty, tty, ""},
      {tty, -1, tty, ""},
      {tty, tty, -1, ""},
      {-1, -1, -1, ""},
  };
  for (const Case& c : cases) {
    std::istringstream in;
    std::ostringstream out, err;
    IOStreams streams(in, out, err, c.in, c.out, c.err);
    streams.ForceNonInteractiveBy("CI=true");
    streams.PromptsDisabled = [] { return true; };
    EXPECT_EQ(streams.PromptsOffNote(), c.want) << c.in << " " << c.out << " " << c.err;
  }
}

}  // namespace
}  // namespace vrn::iostreams
