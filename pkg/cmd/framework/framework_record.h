#pragma once

// A framework, declared once for its list, its view and --json.

#include "pkg/cmd/cmdutil/record_type.h"

namespace vrn::cmd::framework {

const cmdutil::RecordType& FrameworkRecord();

}  // namespace vrn::cmd::framework
