#pragma once

// What varnuctl's command constructors receive: the terminal streams and the
// program's stamped version text. It talks to no server and reads no
// configuration, so it has nothing else.

#include <memory>
#include <string>

#include "pkg/cli/iostreams/iostreams.h"

namespace vrn::varnuctl {

struct Factory {
  std::shared_ptr<iostreams::IOStreams> IOStreams;
  std::string Version;
};

}  // namespace vrn::varnuctl
