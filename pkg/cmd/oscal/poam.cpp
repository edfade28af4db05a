#include "pkg/cmd/oscal/poam.h"

#include <set>

#include <fmt/format.h>

#include "pkg/cmd/oscal/text.h"

namespace vrn::cmd::oscal {
namespace {

constexpr std::string_view kRegisterStatusRemark =
    "Varnu records no status for a risk of the register; it is given as open.";
constexpr std::string_view kCollectedRemark =
    "Varnu records no identification date for this finding; this is when it was recorded.";

// The props that have a value, under "props" when there are any: OSCAL
// refuses an empty one (a blank category, a finding without a source).
void WriteProps(JsonText& out, const std::vector<PropText>& props) {
  bool any = false;
  for (const PropText& prop : props) {
    if (prop.value.empty()) continue;
    if (!any) {
      out.Key("props");
      out.Array();
      any = true;
    }
    WriteProp(out, prop);
  }
  if (any) out.End();
}

// The prop naming a person by the UUID of their party in the metadata.
PropText OwnerProp(const RecordUuids& uuids, const Json& owner) {
  return {"owner", OneLine(uuids.Of(TextIn(owner["id"]), "party"))};
}

void WriteCharacterization(JsonText& out, const std::string& organization_party, const Json& risk,
                           std::string_view rating) {
  const std::string prefix(rating);
  out.Object();
  out.Key("props");
  out.Array();
  WriteProp(out, {"rating", OneLine(rating)});
  out.End();
  out.Key("origin");
  out.Object();
  out.Key("actors");
  out.Array();
  out.Object();
  out.Member("type", "party");
  out.Member("actor-uuid", organization_party);
  out.End();
  out.End();
  out.End();
  out.Key("facets");
  out.Array();
  for (const auto& [name, member] : {std::pair<std::string_view, std::string>{"likelihood", prefix + "Likelihood"},
                                     {"impact", prefix + "Impact"},
                                     {"score", prefix + "RiskScore"}}) {
    out.Object();
    out.Member("name", name);
    out.Member("system", kVarnuNamespace);
    out.Member("value", risk[member].dump());
    out.End();
  }
  out.End();
  out.End();
}

void WriteRegisterRisk(JsonText& out, const RecordUuids& uuids, const std::string& organization_party,
                       const Json& record) {
  const std::string_view id = TextIn(record["id"]);
  out.Object();
  out.Member("uuid", uuids.Of(id, "risk"));
  WriteLine(out, "title", TextIn(record["name"]), kNotRecorded);
  WriteProse(out, "description", TextIn(record["description"]), kNotRecorded);
  WriteProse(out, "statement", TextIn(record["note"]), kNotRecorded);
  std::vector<PropText> props = {{"varnu-id", OneLine(id)},
                                 {"category", OneLine(TextIn(record["category"]))},
                                 {"treatment", OneLine(TextIn(record["treatment"]))},
                                 {"register-status", "not-recorded", kRegisterStatusRemark}};
  if (record["owner"].is_object()) props.push_back(OwnerProp(uuids, record["owner"]));
  WriteProps(out, props);
  out.Member("status", "open");
  out.Key("characterizations");
  out.Array();
  WriteCharacterization(out, organization_party, record, "inherent");
  WriteCharacterization(out, organization_party, record, "residual");
  out.End();
  out.End();
}

std::string FindingTitle(const Json& finding) { return "Finding " + OneLine(TextIn(finding["referenceId"])); }

// The labelled texts that are not empty, as one remark.
std::string Remarks(const std::vector<std::pair<std::string_view, std::string_view>>& texts) {
  std::string remarks;
  for (const auto& [label, value] : texts) {
    std::string text = Trimmed(value);
    if (text.empty()) continue;
    if (!remarks.empty()) remarks += "\n\n";
    remarks += fmt::format("{}:\n\n{}", label, text);
  }
  return remarks;
}

// One member of the array `key` holding one object: {"<member>": uuid}.
void WriteUuidList(JsonText& out, std::string_view key, std::string_view member, const std::string& uuid) {
  out.Key(key);
  out.Array();
  out.Object();
  out.Member(member, uuid);
  out.End();
  out.End();
}

void WriteObservation(JsonText& out, const RecordUuids& uuids, const Json& finding) {
  const std::string_view id = TextIn(finding["id"]);
  out.Object();
  out.Member("uuid", uuids.Of(id, "observation"));
  out.Member("title", FindingTitle(finding));
  WriteProse(out, "description", TextIn(finding["description"]), kNotRecorded);
  std::vector<PropText> props = {{"varnu-id", OneLine(id)},
                                 {"reference-id", OneLine(TextIn(finding["referenceId"]))},
                                 {"kind", OneLine(TextIn(finding["kind"]))},
                                 {"priority", OneLine(TextIn(finding["priority"]))},
                                 {"source", OneLine(TextIn(finding["source"]))}};
  const std::string_view identified_on = TextIn(finding["identifiedOn"]);
  if (identified_on.empty()) props.push_back({"collected", "record-created", kCollectedRemark});
  WriteProps(out, props);
  out.Key("methods");
  out.Array();
  out.String("UNKNOWN");
  out.End();
  out.Key("types");
  out.Array();
  out.String("finding");
  out.End();
  out.Member("collected", identified_on.empty() ? TextIn(finding["createdAt"]) : identified_on);
  const bool remediated = !Trimmed(TextIn(finding["correctiveAction"])).empty();
  const std::string remarks =
      Remarks({{"Root cause", TextIn(finding["rootCause"])},
               {"Effectiveness check", remediated ? std::string_view() : TextIn(finding["effectivenessCheck"])}});
  if (!remarks.empty()) out.Member("remarks", remarks);
  out.End();
}

void WriteFindingRisk(JsonText& out, const RecordUuids& uuids, const Json& finding) {
  const std::string_view id = TextIn(finding["id"]);
  out.Object();
  out.Member("uuid", uuids.Of(id, "risk"));
  out.Member("title", FindingTitle(finding));
  WriteProse(out, "description", TextIn(finding["description"]), kNotRecorded);
  out.Member("statement", kNotRecorded);
  WriteProps(out, {{"varnu-id", OneLine(id)}, {"finding-status", OneLine(TextIn(finding["status"]))}});
  const std::string status = RiskStatus(TextIn(finding["status"]));
  out.Member("status", status.empty() ? "open" : status);
  if (std::string_view due = TextIn(finding["dueDate"]); !due.empty()) out.Member("deadline", due);
  if (std::string action = Trimmed(TextIn(finding["correctiveAction"])); !action.empty()) {
    out.Key("remediations");
    out.Array();
    out.Object();
    out.Member("uuid", uuids.Of(id, "remediation"));
    out.Member("lifecycle", status == "closed" ? "completed" : "planned");
    out.Member("title", "Corrective action");
    out.Member("description", action);
    if (std::string check = Trimmed(TextIn(finding["effectivenessCheck"])); !check.empty()) {
      out.Member("remarks", fmt::format("Effectiveness check:\n\n{}", check));
    }
    out.End();
    out.End();
  }
  WriteUuidList(out, "related-observations", "observation-uuid", uuids.Of(id, "observation"));
  out.End();
}

void WritePoamItem(JsonText& out, const RecordUuids& uuids, const Json& finding,
                   const std::set<std::string, std::less<>>& register_ids) {
  const std::string_view id = TextIn(finding["id"]);
  out.Object();
  out.Member("uuid", uuids.Of(id, "poam-item"));
  out.Member("title", FindingTitle(finding));
  WriteProse(out, "description", TextIn(finding["description"]), kNotRecorded);
  const std::string_view risk_id = finding["risk"].is_object() ? TextIn(finding["risk"]["id"]) : std::string_view();
  std::vector<PropText> props = {{"varnu-id", OneLine(id)},
                                 {"reference-id", OneLine(TextIn(finding["referenceId"]))},
                                 {"status", OneLine(TextIn(finding["status"]))},
                                 {"risk-varnu-id", OneLine(risk_id)}};
  if (finding["owner"].is_object()) props.push_back(OwnerProp(uuids, finding["owner"]));
  WriteProps(out, props);
  WriteUuidList(out, "related-observations", "observation-uuid", uuids.Of(id, "observation"));
  out.Key("related-risks");
  out.Array();
  out.Object();
  out.Member("risk-uuid", uuids.Of(id, "risk"));
  out.End();
  // Only a risk the document holds; the prop above names it in any case.
  if (register_ids.contains(risk_id)) {
    out.Object();
    out.Member("risk-uuid", uuids.Of(risk_id, "risk"));
    out.End();
  }
  out.End();
  out.End();
}

}  // namespace

std::string RiskStatus(std::string_view finding_status) {
  if (finding_status == "OPEN") return "open";
  if (finding_status == "IN_PROGRESS") return "remediating";
  if (finding_status == "RISK_ACCEPTED") return "deviation-approved";
  if (finding_status == "CLOSED" || finding_status == "MITIGATED" || finding_status == "FALSE_POSITIVE") return "closed";
  return "";
}

Error NoFindingsError(std::string_view organization_id) {
  return Error(fmt::format("organization {} has no findings; a POA&M needs at least one", organization_id));
}

std::string PoamDocument(const RecordUuids& uuids, const RiskRegister& register_, const TextSpill& spill) {
  const Json& organization = register_.organization;
  const std::string organization_id = TextOf(organization["id"]);
  const std::string organization_party = uuids.Of(organization_id, "party");

  // The metadata comes first and names what every record gives: the newest
  // time and the owners.
  std::vector<std::string> times = {TextOf(organization["updatedAt"])};
  std::vector<const Json*> owners;
  std::set<std::string, std::less<>> people;
  auto add_owner = [&](const Json& record) {
    const Json& owner = record["owner"];
    if (owner.is_object() && people.emplace(TextIn(owner["id"])).second) owners.push_back(&owner);
  };
  std::set<std::string, std::less<>> register_ids;
  for (const Json& record : register_.risks) {
    register_ids.emplace(TextIn(record["id"]));
    times.push_back(TextOf(record["updatedAt"]));
    add_owner(record);
  }
  for (const Json& finding : register_.findings) {
    times.push_back(TextOf(finding["updatedAt"]));
    add_owner(finding);
  }

  JsonText out(spill);
  out.Object();
  out.Key("plan-of-action-and-milestones");
  out.Object();
  out.Member("uuid", uuids.Of(organization_id, "poam"));
  out.Key("metadata");
  BeginMetadata(out, fmt::format("Plan of action and milestones: {}", OneLine(TextIn(organization["name"]))),
                NewestTime(times));
  out.Key("parties");
  out.Array();
  out.Object();
  out.Member("uuid", organization_party);
  out.Member("type", "organization");
  WriteLine(out, "name", TextIn(organization["name"]));
  out.Key("props");
  out.Array();
  WriteProp(out, {"varnu-id", OneLine(organization_id)});
  out.End();
  out.End();
  for (const Json* owner : owners) WritePersonParty(out, uuids, *owner);
  out.End();
  out.End();

  if (!register_.findings.empty()) {
    out.Key("observations");
    out.Array();
    for (const Json& finding : register_.findings) WriteObservation(out, uuids, finding);
    out.End();
  }
  if (!register_.risks.empty() || !register_.findings.empty()) {
    out.Key("risks");
    out.Array();
    for (const Json& record : register_.risks) WriteRegisterRisk(out, uuids, organization_party, record);
    for (const Json& finding : register_.findings) WriteFindingRisk(out, uuids, finding);
    out.End();
  }
  out.Key("poam-items");
  out.Array();
  for (const Json& finding : register_.findings) WritePoamItem(out, uuids, finding, register_ids);
  out.End();
  out.End();
  out.End();
  return std::move(out).Finish();
}

}  // namespace vrn::cmd::oscal
