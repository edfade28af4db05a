#pragma once

// An organization's context, declared once: the sections context get shows
// (and --json names) and context update sets.

#include "pkg/cmd/cmdutil/record_type.h"

namespace vrn::cmd::context {

const cmdutil::RecordType& OrganizationContextRecord();

}  // namespace vrn::cmd::context
