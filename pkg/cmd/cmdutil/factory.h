#pragma once

// What every command constructor receives: the terminal streams, the
// program's stamped version text, the configuration loader, and what the
// commands talk through: the platform's client and the prompts.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pkg/cli/api/sender.h"
#include "pkg/cli/config/config.h"
#include "pkg/cli/error/error.h"
#include "pkg/cmd/iostreams/iostreams.h"
#include "pkg/cli/prompt/prompter.h"

namespace vrn::cmdutil {

struct Factory {
  std::shared_ptr<iostreams::IOStreams> IOStreams;
  std::string Version;
  // Reads the configuration afresh on every call.
  std::function<Result<config::Config>()> Config;
  // Builds a session's client; nothing is contacted yet. Null means the
  // GraphQL client over HTTPS (NewAPIClient); tests answer through a
  // scripted sender instead.
  std::function<std::unique_ptr<api::Sender>(const config::ChosenHost& host, std::string_view endpoint,
                                             std::chrono::nanoseconds timeout)>
      NewClient = nullptr;
  // What every prompt asks through: the terminal's in the program. A factory
  // that only builds the command tree (the manual pages) needs none.
  std::shared_ptr<prompt::Prompter> Prompter = nullptr;
};

}  // namespace vrn::cmdutil
