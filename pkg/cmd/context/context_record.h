#pragma once

// An organization's context, declared once: the sections context get shows
// (and --json names) and context update sets.

#include "pkg/cmd/cmdutil/record_type.h"

namespace vrn::cmd::context {

const cmdutil::RecordType& OrganizationContextRecord();

// The context as a write's answer and the evidence package give it: the ID
// of its organization, then every section. The ID stays out of the
// declaration, whose fields are the sections context get shows one by one.
const cmdutil::RecordShape& ContextWithOrganizationId();

}  // namespace vrn::cmd::context
