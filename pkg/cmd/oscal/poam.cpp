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

// The prop naming a person by the UUID of their party in the metadata.
Json OwnerProp(const RecordUuids& uuids, const Json& owner) {
  return Prop("owner", uuids.Of(TextOf(owner["id"]), "party"));
}

Json Characterization(const std::string& organization_party, const Json& risk, std::string_view rating) {
  auto facet = [&](std::string_view name, std::string_view member) {
    return Json{{"name", name}, {"system", kVarnuNamespace}, {"value", risk[std::string(member)].dump()}};
  };
  const std::string prefix(rating);
  return Json{{"props", Json::array({Prop("rating", rating)})},
              {"origin", {{"actors", Json::array({{{"type", "party"}, {"actor-uuid", organization_party}}})}}},
              {"facets", Json::array({facet("likelihood", prefix + "Likelihood"), facet("impact", prefix + "Impact"),
                                      facet("score", prefix + "RiskScore")})}};
}

// The props that have a value: OSCAL refuses an empty one (a blank category,
// a finding without a source).
void SetProps(Json& object, Json props) {
  Json kept = Json::array();
  for (Json& prop : props) {
    if (!prop["value"].get<std::string>().empty()) kept.push_back(std::move(prop));
  }
  SetArray(object, "props", std::move(kept));
}

Json RegisterRisk(const RecordUuids& uuids, const std::string& organization_party, const Json& record) {
  Json risk = {{"uuid", uuids.Of(TextOf(record["id"]), "risk")}};
  SetLine(risk, "title", record["name"], kNotRecorded);
  SetProse(risk, "description", record["description"], kNotRecorded);
  SetProse(risk, "statement", record["note"], kNotRecorded);
  Json props = Json::array({Prop("varnu-id", TextOf(record["id"])), Prop("category", TextOf(record["category"])),
                            Prop("treatment", TextOf(record["treatment"]))});
  Json status_note = Prop("register-status", "not-recorded");
  status_note["remarks"] = kRegisterStatusRemark;
  props.push_back(std::move(status_note));
  if (record["owner"].is_object()) props.push_back(OwnerProp(uuids, record["owner"]));
  SetProps(risk, std::move(props));
  risk["status"] = "open";
  risk["characterizations"] = Json::array({Characterization(organization_party, record, "inherent"),
                                           Characterization(organization_party, record, "residual")});
  return risk;
}

std::string FindingTitle(const Json& finding) { return "Finding " + OneLine(TextOf(finding["referenceId"])); }

// The labelled texts that are not empty, as one remark.
std::string Remarks(const std::vector<std::pair<std::string_view, const Json*>>& texts) {
  std::string remarks;
  for (const auto& [label, value] : texts) {
    std::string text = Trimmed(TextOf(*value));
    if (text.empty()) continue;
    if (!remarks.empty()) remarks += "\n\n";
    remarks += fmt::format("{}:\n\n{}", label, text);
  }
  return remarks;
}

Json Observation(const RecordUuids& uuids, const Json& finding) {
  const std::string id = TextOf(finding["id"]);
  Json observation = {{"uuid", uuids.Of(id, "observation")}, {"title", FindingTitle(finding)}};
  SetProse(observation, "description", finding["description"], kNotRecorded);
  Json props = Json::array({Prop("varnu-id", id), Prop("reference-id", TextOf(finding["referenceId"])),
                            Prop("kind", TextOf(finding["kind"])), Prop("priority", TextOf(finding["priority"])),
                            Prop("source", TextOf(finding["source"]))});
  const bool identified = !TextOf(finding["identifiedOn"]).empty();
  if (!identified) {
    Json note = Prop("collected", "record-created");
    note["remarks"] = kCollectedRemark;
    props.push_back(std::move(note));
  }
  SetProps(observation, std::move(props));
  observation["methods"] = Json::array({"UNKNOWN"});
  observation["types"] = Json::array({"finding"});
  observation["collected"] = identified ? finding["identifiedOn"] : finding["createdAt"];
  const bool remediated = !Trimmed(TextOf(finding["correctiveAction"])).empty();
  const Json none;
  std::string remarks = Remarks({{"Root cause", &finding["rootCause"]},
                                 {"Effectiveness check", remediated ? &none : &finding["effectivenessCheck"]}});
  if (!remarks.empty()) observation["remarks"] = remarks;
  return observation;
}

Json FindingRisk(const RecordUuids& uuids, const Json& finding) {
  const std::string id = TextOf(finding["id"]);
  Json risk = {{"uuid", uuids.Of(id, "risk")}, {"title", FindingTitle(finding)}};
  SetProse(risk, "description", finding["description"], kNotRecorded);
  risk["statement"] = kNotRecorded;
  SetProps(risk, Json::array({Prop("varnu-id", id), Prop("finding-status", TextOf(finding["status"]))}));
  const std::string status = RiskStatus(TextOf(finding["status"]));
  risk["status"] = status.empty() ? "open" : status;
  if (!TextOf(finding["dueDate"]).empty()) risk["deadline"] = finding["dueDate"];
  if (std::string action = Trimmed(TextOf(finding["correctiveAction"])); !action.empty()) {
    Json remediation = {{"uuid", uuids.Of(id, "remediation")},
                        {"lifecycle", status == "closed" ? "completed" : "planned"},
                        {"title", "Corrective action"},
                        {"description", action}};
    if (std::string check = Trimmed(TextOf(finding["effectivenessCheck"])); !check.empty()) {
      remediation["remarks"] = fmt::format("Effectiveness check:\n\n{}", check);
    }
    risk["remediations"] = Json::array({std::move(remediation)});
  }
  risk["related-observations"] = Json::array({{{"observation-uuid", uuids.Of(id, "observation")}}});
  return risk;
}

Json PoamItem(const RecordUuids& uuids, const Json& finding, const std::set<std::string>& register_ids) {
  const std::string id = TextOf(finding["id"]);
  Json item = {{"uuid", uuids.Of(id, "poam-item")}, {"title", FindingTitle(finding)}};
  SetProse(item, "description", finding["description"], kNotRecorded);
  const std::string risk_id = finding["risk"].is_object() ? TextOf(finding["risk"]["id"]) : std::string();
  Json props = Json::array({Prop("varnu-id", id), Prop("reference-id", TextOf(finding["referenceId"])),
                            Prop("status", TextOf(finding["status"])), Prop("risk-varnu-id", risk_id)});
  if (finding["owner"].is_object()) props.push_back(OwnerProp(uuids, finding["owner"]));
  SetProps(item, std::move(props));
  item["related-observations"] = Json::array({{{"observation-uuid", uuids.Of(id, "observation")}}});
  Json risks = Json::array({{{"risk-uuid", uuids.Of(id, "risk")}}});
  // Only a risk the document holds; the prop above names it in any case.
  if (register_ids.contains(risk_id)) risks.push_back({{"risk-uuid", uuids.Of(risk_id, "risk")}});
  item["related-risks"] = std::move(risks);
  return item;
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

Json PoamDocument(const RecordUuids& uuids, const RiskRegister& register_) {
  const Json& organization = register_.organization;
  const std::string organization_id = TextOf(organization["id"]);
  const std::string organization_party = uuids.Of(organization_id, "party");

  std::vector<std::string> times = {TextOf(organization["updatedAt"])};
  Json parties = Json::array();
  Json organization_entry = {{"uuid", organization_party}, {"type", "organization"}};
  SetLine(organization_entry, "name", organization["name"]);
  organization_entry["props"] = Json::array({Prop("varnu-id", organization_id)});
  parties.push_back(std::move(organization_entry));
  std::set<std::string> people;
  auto add_owner = [&](const Json& record) {
    const Json& owner = record["owner"];
    if (owner.is_object() && people.insert(TextOf(owner["id"])).second) parties.push_back(PersonParty(uuids, owner));
  };

  Json risks = Json::array();
  std::set<std::string> register_ids;
  for (const Json& record : register_.risks) {
    risks.push_back(RegisterRisk(uuids, organization_party, record));
    register_ids.insert(TextOf(record["id"]));
    times.push_back(TextOf(record["updatedAt"]));
    add_owner(record);
  }
  Json observations = Json::array();
  Json items = Json::array();
  for (const Json& finding : register_.findings) {
    observations.push_back(Observation(uuids, finding));
    risks.push_back(FindingRisk(uuids, finding));
    items.push_back(PoamItem(uuids, finding, register_ids));
    times.push_back(TextOf(finding["updatedAt"]));
    add_owner(finding);
  }

  const std::string title = fmt::format("Plan of action and milestones: {}", OneLine(TextOf(organization["name"])));
  Json body = {{"uuid", uuids.Of(organization_id, "poam")},
               {"metadata", Metadata(title, NewestTime(times), std::move(parties))}};
  SetArray(body, "observations", std::move(observations));
  SetArray(body, "risks", std::move(risks));
  body["poam-items"] = std::move(items);
  return Json{{"plan-of-action-and-milestones", std::move(body)}};
}

}  // namespace vrn::cmd::oscal
