#pragma once

// A delivery of a webhook subscription, declared once for its list and --json.

#include "pkg/cmd/cmdutil/record_type.h"

namespace vrn::cmd::webhook::event {

const cmdutil::RecordType& WebhookEventRecord();

}  // namespace vrn::cmd::webhook::event
