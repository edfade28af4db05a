#include "pkg/cli/entry/entry.h"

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
  const std::vector<Case> cases = {
      {"success", [](command::Command&, const command::Args&) -> Status { return {}; }, 0, ""},
      {"failure", [](command::Command&, const command::Args&) -> Status { return Fail("bad \x1b[2J input"); }, 1,
       "Error: bad ^[[2J input\n"},
      // An allocation that fails anywhere in a command, not only where a
      // library's failure is turned into an error.
      {"out of memory",
       [](command::Command&, const command::Args&) -> Status {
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

}  // namespace
}  // namespace vrn::entry
