/*
 * Describes the fields of a profile and of an organization as two record types. Each is a static
 * inside its function, built on the first call and returned by reference, so a global such as
 * kList in list.cpp can use it while it is itself being initialized and may keep its address.
 */
#include "pkg/cmd/org/org_record.h"

namespace vrn::cmd::org {

const cmdutil::RecordType& ProfileRecord() {
  using namespace cmdutil;
  static const RecordType type = {
      "Profile",
      {Text("id", "Profile ID"), Text("fullName", "Name"), Text("emailAddress", "Email"), Text("state", "State"),
       NullableRecord("organization", {Text("id", "ID"), Text("name", "Name")}, "Organization"),
       NullableRecord("membership", {Text("role", "Role")}, "Membership"), Text("createdAt", "Created"),
       Text("updatedAt", "Updated")},
  };
  return type;
}

const cmdutil::RecordType& OrganizationRecord() {
  using namespace cmdutil;
  static const RecordType type = {
      "Organization",
      {Text("id", "ID"), Text("name", "Name"), Text("createdAt", "Created"), Text("updatedAt", "Updated")},
  };
  return type;
}

}  // namespace vrn::cmd::org
