#include "pkg/cmd/soa/soa_record.h"

namespace vrn::cmd::soa {

// The owner always decodes as a record; the view shows it when it has a name.
const cmdutil::RecordType& SoaRecord() {
  using namespace cmdutil;
  static const RecordType type = {
      "StateOfApplicability",
      {Text("id", "ID"), Text("name", "Name"), Record("owner", {Text("id", "ID"), Text("fullName", "Name")}, "Owner"),
       Record("organization", {Text("id", "ID")}, "Organization"), Text("createdAt", "Created"), Text("updatedAt", "Updated")},
  };
  return type;
}

}  // namespace vrn::cmd::soa
