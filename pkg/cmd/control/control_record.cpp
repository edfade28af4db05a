#include "pkg/cmd/control/control_record.h"

namespace vrn::cmd::control {

const cmdutil::RecordType& ControlRecord() {
  using namespace cmdutil;
  static const RecordType type = {
      "Control",
      {Text("id", "ID"), Text("sectionTitle", "Section"), Text("name", "Name"),
       NullableText("description", "Description"), Bool("bestPractice", "Best Practice"),
       Text("implemented", "Implementation"), NullableText("notImplementedJustification", "Justification"),
       Record("framework", {Text("id", "ID"), Text("name", "Name")}, "Framework"), Text("createdAt", "Created"),
       Text("updatedAt", "Updated")},
  };
  return type;
}

}  // namespace vrn::cmd::control
