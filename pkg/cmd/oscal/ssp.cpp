/*
 * Makes a system security plan from records already fetched; it sends and writes nothing itself.
 * SspDocument fills the system fields, largely with notes that nothing is recorded, and calls
 * Requirement once per statement, which finds the control in its framework's catalog and gets its
 * state from ImplementationState. UUIDs made from a record's ID and a role tie the parts together:
 * each requirement names the one system component, and import-profile names the back-matter
 * resource that points to the profile.
 */
#include "pkg/cmd/oscal/ssp.h"

#include "pkg/cmd/oscal/catalog.h"
#include "pkg/cmd/oscal/profile.h"
#include "pkg/cmd/oscal/text.h"

namespace vrn::cmd::oscal {
namespace {

constexpr std::string_view kUnrecordedSystem =
    "Varnu records no system description, information types, system status or authorization boundary: "
    "those fields say \"Not recorded in Varnu.\", and the status is \"other\".";
// kUnrecordedSystem quotes this sentence word for word, so a change here has to be made there too.
constexpr std::string_view kUnrecordedStatus = "Not recorded in Varnu.";
constexpr std::string_view kPlannedRemark = "Not implemented. Varnu records no implementation plan.";

// The control a statement names, as its framework's catalog holds it.
const Json* ControlOf(const FrameworkControls& catalog, const std::string& control_id) {
  // The result points into the catalog, so it is valid only as long as the applicability records
  // are.
  for (const Json& control : catalog.controls) {
    if (TextOf(control["id"]) == control_id) return &control;
  }
  return nullptr;
}

Json Requirement(const RecordUuids& uuids, const Applicability& applicability, const Json& statement,
                 const std::string& component) {
  const FrameworkControls& catalog = CatalogOf(applicability, statement);
  const std::string statement_id = TextOf(statement["id"]);
  const std::string control_id = TextOf(statement["control"]["id"]);
  // A control the framework no longer lists (deleted while the records were
  // read) has no state to give.
  const Json* found = ControlOf(catalog, control_id);
  // The replacement holds null for both members read below, so the lookups find their keys and the
  // rest needs no separate path.
  const Json control = found ? *found : Json{{"implemented", nullptr}, {"notImplementedJustification", nullptr}};

  // Anything other than a JSON true, null included, counts as not applicable; ImplementationState
  // makes the same test, so the two agree.
  Json props = Json::array({Prop("varnu-id", statement_id), Prop("control-varnu-id", control_id),
                            Prop("applicability", statement["applicability"] == true ? "applicable" : "not-applicable")});
  // This keeps the platform's own word, such as NOT_IMPLEMENTED, even for a statement that is not
  // applicable; implementation-status below carries the OSCAL word.
  if (std::string state = TextOf(control["implemented"]); !state.empty()) {
    props.push_back(Prop("implementation-state", state));
  }
  Json by_component = {{"component-uuid", component}, {"uuid", uuids.Of(statement_id, "by-component")}};
  SetProse(by_component, "description", statement["justification"], kNotRecorded);
  // An applicable NOT_IMPLEMENTED control justified with "No budget" gets the state "planned" and
  // kPlannedRemark, a blank line and "No budget" as remarks. Other states take the justification
  // alone, or no remarks when it is blank. An empty state leaves out the whole status, remarks
  // included.
  if (std::string state = ImplementationState(statement, control); !state.empty()) {
    Json status = {{"state", state}};
    std::string remarks = Trimmed(TextOf(control["notImplementedJustification"]));
    if (state == "planned") remarks = remarks.empty() ? std::string(kPlannedRemark) : std::string(kPlannedRemark) + "\n\n" + remarks;
    if (!remarks.empty()) status["remarks"] = remarks;
    by_component["implementation-status"] = std::move(status);
  }
  return Json{{"uuid", uuids.Of(statement_id, "requirement")},
              {"control-id", ControlIdIn(catalog, control_id)},
              {"props", std::move(props)},
              {"by-components", Json::array({std::move(by_component)})}};
}

}  // namespace

std::string ImplementationState(const Json& statement, const Json& control) {
  // Applicability is tested first, so a control that is IMPLEMENTED but marked not applicable
  // still gives "not-applicable".
  if (statement["applicability"] != true) return "not-applicable";
  const std::string state = TextOf(control["implemented"]);
  if (state == "IMPLEMENTED") return "implemented";
  if (state == "NOT_IMPLEMENTED") return "planned";
  return "";
}

Json SspDocument(const RecordUuids& uuids, const Applicability& applicability) {
  const Json& soa = applicability.soa;
  const std::string soa_id = TextOf(soa["id"]);
  // Made once and used twice: as the component's own UUID and as the component-uuid of every
  // requirement, which must match it.
  const std::string component = uuids.Of(soa_id, "this-system");
  // The import-profile href is "#" plus this UUID, so it resolves only while the back-matter
  // resource carries the same one.
  const std::string profile_resource = uuids.Of(soa_id, "profile-resource");

  Json characteristics = {
      {"system-ids", Json::array({{{"identifier-type", "http://ietf.org/rfc/rfc4122"}, {"id", uuids.Of(soa_id, "system")}}})}};
  SetLine(characteristics, "system-name", soa["name"], kNotRecorded);
  characteristics["description"] = kNotRecorded;
  characteristics["system-information"] = {
      {"information-types",
       Json::array({{{"uuid", uuids.Of(soa_id, "information-type")}, {"title", kNotRecorded}, {"description", kNotRecorded}}})}};
  characteristics["status"] = {{"state", "other"}, {"remarks", kUnrecordedStatus}};
  characteristics["authorization-boundary"] = {{"description", kNotRecorded}};
  characteristics["remarks"] = kUnrecordedSystem;

  Json this_system = {{"uuid", component}, {"type", "this-system"}};
  SetLine(this_system, "title", soa["name"], kNotRecorded);
  this_system["description"] = kNotRecorded;
  this_system["status"] = {{"state", "other"}, {"remarks", kUnrecordedStatus}};

  Json requirements = Json::array();
  // Requirements follow the order of the statements, and their UUIDs come from statement IDs, so
  // two statements on one control would still get different ones.
  for (const Json& statement : applicability.statements) {
    requirements.push_back(Requirement(uuids, applicability, statement, component));
  }

  Json resource = {{"uuid", profile_resource}};
  SetLine(resource, "title", soa["name"], kNotRecorded);
  resource["props"] = Json::array({Prop("varnu-id", soa_id)});
  // The file name is made from the ID alone: this function is not told where --out put the
  // profile.
  resource["rlinks"] =
      Json::array({{{"href", ProfileFileName(soa_id)}, {"media-type", "application/oscal.profile+json"}}});

  Json body = {
      {"uuid", uuids.Of(soa_id, "ssp")},
      {"metadata", ApplicabilityMetadata(uuids, applicability)},
      {"import-profile", {{"href", "#" + profile_resource}}},
      {"system-characteristics", std::move(characteristics)},
      {"system-implementation", {{"components", Json::array({std::move(this_system)})}}},
      {"control-implementation",
       {{"description", "One implemented requirement per applicability statement of the statement of applicability."},
        {"implemented-requirements", std::move(requirements)}}},
      {"back-matter", {{"resources", Json::array({std::move(resource)})}}},
  };
  return Json{{"system-security-plan", std::move(body)}};
}

}  // namespace vrn::cmd::oscal
