#include "pkg/cmd/api/api.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "pkg/cli/api/local_http_server_for_tests.h"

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

}  // namespace
}  // namespace vrn::cmd::api
