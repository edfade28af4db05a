#pragma once

// An audit-log entry, declared once for its list, its view and --json.

#include "pkg/cmd/cmdutil/record_type.h"

namespace vrn::cmd::auditlog {

const cmdutil::RecordType& AuditLogEntryRecord();

}  // namespace vrn::cmd::auditlog
