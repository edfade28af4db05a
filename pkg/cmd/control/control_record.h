#pragma once

// A control of a framework, declared once for its list, its view and --json.

#include "pkg/cmd/cmdutil/record_type.h"

namespace vrn::cmd::control {

const cmdutil::RecordType& ControlRecord();

}  // namespace vrn::cmd::control
