#pragma once

// A finding, declared once for its list, its view and --json.

#include "pkg/cmd/cmdutil/record_type.h"

namespace vrn::cmd::finding {

const cmdutil::RecordType& FindingRecord();

}  // namespace vrn::cmd::finding
