#pragma once

// The organizations the viewer reaches, declared once: the viewer's profile
// in each (what `org list` and its --json show, with the organization and the
// membership's role), and the organization itself.

#include "pkg/cmd/cmdutil/record_type.h"

namespace vrn::cmd::org {

const cmdutil::RecordType& ProfileRecord();
const cmdutil::RecordType& OrganizationRecord();

}  // namespace vrn::cmd::org
