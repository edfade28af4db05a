#pragma once

// A statement of applicability, declared once for its list, its view and --json.

#include "pkg/cmd/cmdutil/record_type.h"

namespace vrn::cmd::soa {

const cmdutil::RecordType& SoaRecord();

}  // namespace vrn::cmd::soa
