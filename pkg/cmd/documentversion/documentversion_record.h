#pragma once

// A version of a document, as update-content changes it.

#include "pkg/cmd/cmdutil/record_type.h"

namespace vrn::cmd::documentversion {

const cmdutil::RecordType& DocumentVersionRecord();

}  // namespace vrn::cmd::documentversion
