#pragma once

// A webhook subscription, declared once for its list, its view and --json. Its signing secret is no field of it here:
// it is never asked for.

#include "pkg/cmd/cmdutil/record_type.h"

namespace vrn::cmd::webhook {

const cmdutil::RecordType& WebhookSubscriptionRecord();

}  // namespace vrn::cmd::webhook
