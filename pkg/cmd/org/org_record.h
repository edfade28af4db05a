#pragma once

// An organization as the viewer reaches it: the viewer's profile in it, with the organization and the membership's
// role, declared once for the list and --json.

#include "pkg/cmd/cmdutil/record_type.h"

namespace vrn::cmd::org {

const cmdutil::RecordType& OrganizationRecord();

}  // namespace vrn::cmd::org
