/*
 * Declares a finding's fields with their JSON keys, labels and nullability; the list, update and
 * view commands pick their subsets from it by key.
 */
#include "pkg/cmd/finding/finding_record.h"

namespace vrn::cmd::finding {

// An absent owner reads as two empty texts, so that the view's line still
// shows.
const cmdutil::RecordType& FindingRecord() {
  using namespace cmdutil;
  // Built on the first call and kept until the program ends, so callers may hold its address. The
  // list definition calls this while namespace-scope constants are being initialized, which works
  // in whatever order the files' constants come up because the static is local.
  static const RecordType type = {
      "Finding",
      {Text("id", "ID"), Text("referenceId", "Reference"), Text("kind", "Kind"),
       NullableText("description", "Description"), NullableText("source", "Source"),
       NullableText("identifiedOn", "Identified On"), NullableText("rootCause", "Root Cause"),
       NullableText("correctiveAction", "Corrective Action"),
       Record("owner", {Text("id", "ID"), Text("fullName", "Name")}, "Owner"), NullableText("dueDate", "Due Date"),
       Text("status", "Status"), Text("priority", "Priority"),
       NullableRecord("risk", {Text("id", "ID"), Text("name", "Name")}, "Risk"),
       NullableText("effectivenessCheck", "Effectiveness Check"),
       Record("organization", {Text("id", "ID")}, "Organization"), Text("createdAt", "Created"),
       Text("updatedAt", "Updated")},
  };
  return type;
}

}  // namespace vrn::cmd::finding
