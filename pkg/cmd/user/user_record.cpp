#include "pkg/cmd/user/user_record.h"

namespace vrn::cmd::user {

const cmdutil::RecordType& UserRecord() {
  using namespace cmdutil;
  static const RecordType type = {
      "Profile",
      {Text("id", "ID"), Text("fullName", "Name"), Text("emailAddress", "Email"), Text("state", "State"),
       TextList("additionalEmailAddresses", "Additional Emails"), NullableText("kind", "Kind"),
       NullableText("position", "Position"), NullableText("contractStartDate", "Contract Start"),
       NullableText("contractEndDate", "Contract End"),
       Record("organization", {Text("id", "ID")}, "Organization"), Text("createdAt", "Created"), Text("updatedAt", "Updated")},
  };
  return type;
}

}  // namespace vrn::cmd::user
