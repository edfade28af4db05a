#include "pkg/cmd/context/context_record.h"

namespace vrn::cmd::context {

// Each section is null until it is written.
const cmdutil::RecordType& OrganizationContextRecord() {
  using namespace cmdutil;
  static const RecordType type = {
      "OrganizationContext",
      {NullableText("product", "Product"), NullableText("architecture", "Architecture"), NullableText("team", "Team"),
       NullableText("processes", "Processes"), NullableText("customers", "Customers")},
  };
  return type;
}

const cmdutil::RecordShape& ContextWithOrganizationId() {
  static const cmdutil::RecordShape shape = [] {
    cmdutil::RecordShape fields = {cmdutil::Text("organizationId")};
    const cmdutil::RecordShape& sections = OrganizationContextRecord().fields;
    fields.insert(fields.end(), sections.begin(), sections.end());
    return fields;
  }();
  return shape;
}

}  // namespace vrn::cmd::context
