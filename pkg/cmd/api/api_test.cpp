#include "pkg/cmd/api/api.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include <gtest/gtest.h>

#include "pkg/cli/api/local_http_server_for_tests.h"
#include "pkg/cmd/cmdutil/factory_for_tests.h"

namespace vrn::cmd::api {
namespace {

// A terminal of our own: the command sees its far end as standard output,
// while what it writes is still read back from a memory stream.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    controller_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (controller_ < 0 || grantpt(controller_) != 0 || unlockpt(controller_) != 0) std::abort();
    device_ = open(ptsname(controller_), O_RDWR | O_NOCTTY);
    if (device_ < 0) std::abort();
  }
  ~PseudoTerminal() {
    close(device_);
    close(controller_);
  }
  int device() const { return device_; }

 private:
  int controller_ = -1;
  int device_ = -1;
};

TEST(NewCmdAPI, ShowsABodyThatIsNotJsonVisiblyOnATerminalOnly) {
  const std::string body = "\x1b]0;pwned\x07<p>Bad Gateway</p>\n";
  vrn::api::testing::LocalHttpServer server([&](const vrn::api::testing::RecordedRequest&) {
    return vrn::api::testing::Respond(200, body);
  });
  unsetenv("VARNU_HOST");
  unsetenv("VARNU_TOKEN");
  PseudoTerminal terminal;
  struct Case {
    std::string name;
    int out_fd;
    std::string want;
  };
  const Case cases[] = {
      {"terminal", terminal.device(), "^[]0;pwned^G<p>Bad Gateway</p>\n"},
      {"pipe", -1, body},
  };
  for (const auto& c : cases) {
    std::istringstream in;
    std::ostringstream out, err;
    auto signed_in = [&] {
      config::Config config;
      config.Hosts[server.base()] = {"token", ""};
      return Result<config::Config>(config);
    };
    cmdutil::Factory factory{std::make_shared<iostreams::IOStreams>(in, out, err, -1, c.out_fd),
                             "test", signed_in};
    auto cmd = NewCmdAPI(factory);
    Status status = cmd->Execute({"{ viewer { id } }"});
    ASSERT_FALSE(status) << c.name;
    EXPECT_EQ(status.error().message(),
              "cannot parse response: invalid character '\\x1b' looking for beginning of value")
        << c.name;
    EXPECT_EQ(out.str(), c.want) << c.name;
  }
}

// An answer of --paginate's query: one connection with one edge, or none.
std::string PageAnswer(bool has_next, const std::string& end_cursor, bool empty = false) {
  return fmt::format(R"({{"data":{{"list":{{"edges":[{}],"pageInfo":{{"hasNextPage":{},"endCursor":"{}"}}}}}}}})",
                     empty ? "" : R"({"node":{"id":")" + end_cursor + R"("}})", has_next, end_cursor);
}

// --paginate follows the pages as the record lists do, and ends where they
// end: the pages before are printed and the command succeeds.
TEST(NewCmdAPI, PaginateEndsWhereTheListLeadsBackOrGivesNothing) {
  const std::string kQuery = "query($after: CursorKey) { list(after: $after) { edges { node { id } } } }";
  struct Case {
    std::string name;
    std::vector<std::string> fields;
    std::vector<Result<std::string>> answers;
    std::vector<std::string> want_printed;  // the end cursor of each page printed
    std::vector<std::string> want_after;    // sent, "" for none
  };
  const std::vector<Case> cases = {
      {"the same cursor twice", {}, {PageAnswer(true, "A"), PageAnswer(true, "A")}, {"A"}, {"", "A"}},
      {"cursors alternate A, B, A",
       {},
       {PageAnswer(true, "A"), PageAnswer(true, "B"), PageAnswer(true, "A")},
       {"A", "B"},
       {"", "A", "B"}},
      {"back to the cursor given with -f",
       {"after=A"},
       {PageAnswer(true, "B"), PageAnswer(true, "A")},
       {"B"},
       {"A", "B"}},
      {"a page without items that claims more",
       {},
       {PageAnswer(true, "A"), PageAnswer(true, "B", true)},
       {"A", "B"},
       {"", "A"}},
  };
  for (const auto& c : cases) {
    cmdutil::testing::TestFactory test({.answers = c.answers});
    auto cmd = NewCmdAPI(test.factory);
    std::vector<std::string> args = {"--paginate", kQuery};
    for (const auto& field : c.fields) args.insert(args.end(), {"-f", field});
    EXPECT_TRUE(cmdutil::testing::EndedAs(cmd->Execute(args), "")) << c.name;
    std::vector<std::string> printed;
    for (size_t at = test.Out().find(R"("endCursor": ")"); at != std::string::npos;
         at = test.Out().find(R"("endCursor": ")", at + 1)) {
      printed.push_back(test.Out().substr(at + 14, 1));
    }
    EXPECT_EQ(printed, c.want_printed) << c.name;
    std::vector<std::string> after;
    for (const auto& sent : test.sender.sent) after.push_back(sent.is_object() ? sent.value("after", "") : "");
    EXPECT_EQ(after, c.want_after) << c.name;
  }
}

}  // namespace
}  // namespace vrn::cmd::api
