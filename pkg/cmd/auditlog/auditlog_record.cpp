#include "pkg/cmd/auditlog/auditlog_record.h"

namespace vrn::cmd::auditlog {

const cmdutil::RecordType& AuditLogEntryRecord() {
  using namespace cmdutil;
  static const RecordType type = {
      "AuditLogEntry",
      {Text("id", "ID"), Text("actorId", "Actor ID"), Text("actorType", "Actor Type"), Text("action", "Action"),
       Text("resourceType", "Resource Type"), Text("resourceId", "Resource ID"),
       Record("organization", {Text("id", "ID")}, "Organization"), Text("createdAt", "Created")},
  };
  return type;
}

}  // namespace vrn::cmd::auditlog
