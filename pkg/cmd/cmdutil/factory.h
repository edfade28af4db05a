#pragma once

// What every command constructor receives: the terminal streams, the
// program's stamped version text and the configuration loader.

#include <functional>
#include <memory>
#include <string>

#include "pkg/cli/config/config.h"
#include "pkg/cli/error/error.h"
#include "pkg/cli/iostreams/iostreams.h"

namespace vrn::cmdutil {

struct Factory {
  std::shared_ptr<iostreams::IOStreams> IOStreams;
  std::string Version;
  // Reads the configuration afresh on every call.
  std::function<Result<config::Config>()> Config;
};

}  // namespace vrn::cmdutil
