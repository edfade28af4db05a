#pragma once

// A person's profile in an organization, declared once for the user list, view and --json.

#include "pkg/cmd/cmdutil/record_type.h"

namespace vrn::cmd::user {

const cmdutil::RecordType& UserRecord();

}  // namespace vrn::cmd::user
