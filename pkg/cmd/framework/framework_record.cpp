/*
 * Declares a framework's fields once, for the commands to pick from by key.
 */
#include "pkg/cmd/framework/framework_record.h"

namespace vrn::cmd::framework {

const cmdutil::RecordType& FrameworkRecord() {
  using namespace cmdutil;
  // A local static, so the list definition can use it during its own initialization.
  static const RecordType type = {
      "Framework",
      {Text("id", "ID"), Text("name", "Name"), NullableText("description", "Description"),
       Record("organization", {Text("id", "ID")}, "Organization"), Text("createdAt", "Created"),
       Text("updatedAt", "Updated")},
  };
  return type;
}

}  // namespace vrn::cmd::framework
