/*
 * Holds the one description of a risk's fields and labels from which the risk commands pick what
 * they need.
 */
#include "pkg/cmd/risk/risk_record.h"

namespace vrn::cmd::risk {

const cmdutil::RecordType& RiskRecord() {
  using namespace cmdutil;
  // Built on the first call, so constants in other files, such as the list definition, can use it
  // during their own initialization. Its address stays valid, which lets them keep a pointer to
  // it.
  static const RecordType type = {
      "Risk",
      {Text("id", "ID"), Text("name", "Name"), NullableText("description", "Description"), Text("category", "Category"),
       Text("treatment", "Treatment"), Text("note", "Note"), Int("inherentLikelihood", "Inherent Likelihood"),
       Int("inherentImpact", "Inherent Impact"), Int("inherentRiskScore", "Inherent Risk Score"),
       Int("residualLikelihood", "Residual Likelihood"), Int("residualImpact", "Residual Impact"),
       Int("residualRiskScore", "Residual Risk Score"),
       NullableRecord("owner", {Text("id", "ID"), Text("fullName", "Name")}, "Owner"),
       Record("organization", {Text("id", "ID")}, "Organization"), Text("createdAt", "Created"),
       Text("updatedAt", "Updated")},
  };
  return type;
}

}  // namespace vrn::cmd::risk
