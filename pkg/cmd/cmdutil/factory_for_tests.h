#pragma once

// A Factory for tests of the record commands: memory streams and plain
// text, a configuration with one signed-in host, every client answered by
// one scripted sender, and a scripted prompter. Standard input and output can be
// a terminal of their own, for the flows that ask only when someone can
// answer; what the command writes still goes to memory.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/cli/api/scripted_sender_for_tests.h"
#include "pkg/cli/prompt/scripted_prompter_for_tests.h"
#include "pkg/cli/style/profile.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmdutil::testing {

inline constexpr std::string_view kHost = "grc.example.com";
// The host's stored organization, which --org defaults to.
inline constexpr std::string_view kStoredOrganization = "org-stored";

struct Scripted {
  std::vector<Result<std::string>> answers;       // of the platform, one per request
  std::vector<Result<std::string>> prompts = {};  // of the person, one per prompt
  bool terminal = false;                          // whether a person could answer
};

class TestFactory {
 private:
  // Declared first: the factory's streams write to them until it is gone.
  std::istringstream in_;
  std::ostringstream out_, err_;
  int controller_ = -1;
  int device_ = -1;
  style::Profile saved_profile_ = style::CurrentProfile();

 public:
  explicit TestFactory(Scripted scripted)
      : sender(std::move(scripted.answers)),
        prompter(std::make_shared<prompt::ScriptedPrompter>(std::move(scripted.prompts))) {
    // The host must come from the configuration below, not from the run's
    // environment.
    unsetenv("VARNU_HOST");
    unsetenv("VARNU_TOKEN");
    if (scripted.terminal) OpenTerminal();
    // Plain text whatever the terminal running the tests could show.
    style::SetProfile(style::Profile::kPlain);
    config->Hosts[std::string(kHost)] = {"token", std::string(kStoredOrganization)};
    auto streams = std::make_shared<iostreams::IOStreams>(in_, out_, err_, device_, device_);
    // No pager, whatever the environment says.
    streams->PagerSetting = [] { return std::string("cat"); };
    factory = {.IOStreams = streams,
               .Version = "test",
               .Config = [this] { return config; },
               .NewClient =
                   [this](const config::ChosenHost& host, std::string_view endpoint, std::chrono::nanoseconds) {
                     clients.push_back(host.name + " " + host.config.Token + " " + std::string(endpoint));
                     return std::make_unique<SenderRef>(sender);
                   },
               .Prompter = prompter};
  }
  ~TestFactory() {
    style::SetProfile(saved_profile_);
    if (device_ >= 0) close(device_);
    if (controller_ >= 0) close(controller_);
  }
  TestFactory(const TestFactory&) = delete;
  TestFactory& operator=(const TestFactory&) = delete;

  std::string Out() const { return out_.str(); }
  std::string Err() const { return err_.str(); }

  Factory factory;
  api::ScriptedSender sender;
  std::shared_ptr<prompt::ScriptedPrompter> prompter;
  // What factory.Config gives; a test may change it before the run.
  Result<config::Config> config;
  // "host token endpoint" of each client made.
  std::vector<std::string> clients;

 private:
  // A session's client owns itself; this one passes everything on to the
  // sender the test reads back.
  class SenderRef : public api::Sender {
   public:
    explicit SenderRef(api::Sender& to) : to_(to) {}
    Result<std::string> DoRaw(std::string_view query, const api::Variables& variables) override {
      return to_.DoRaw(query, variables);
    }

   private:
    api::Sender& to_;
  };

  void OpenTerminal() {
    controller_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (controller_ < 0 || grantpt(controller_) != 0 || unlockpt(controller_) != 0) std::abort();
    device_ = open(ptsname(controller_), O_RDWR | O_NOCTTY);
    if (device_ < 0) std::abort();
  }
};

// Whether a command ended as a case wants: well when `want_error` is empty,
// else failing with exactly that message.
inline ::testing::AssertionResult EndedAs(const Status& status, const std::string& want_error) {
  if (want_error.empty()) {
    if (status) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "failed: " << status.error().message();
  }
  if (status) return ::testing::AssertionFailure() << "succeeded; wanted: " << want_error;
  if (status.error().message() == want_error) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "failed with: " << status.error().message() << "\nwanted: " << want_error;
}

}  // namespace vrn::cmdutil::testing
