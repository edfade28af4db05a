#pragma once

// A risk as the platform has it: every field the commands read or a person may ask for with --json.

#include "pkg/cmd/cmdutil/record_type.h"

namespace vrn::cmd::risk {

const cmdutil::RecordType& RiskRecord();

}  // namespace vrn::cmd::risk
