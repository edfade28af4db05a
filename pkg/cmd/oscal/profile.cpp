/*
 * Turns a fetched statement of applicability into an OSCAL profile. ProfileDocument goes through
 * the frameworks, sorts each one's statements into included and excluded controls, and writes an
 * import together with the back-matter resource it points to. The metadata is built apart from
 * that, in ApplicabilityMetadata, so that another document about the same statement can carry it
 * unchanged.
 */
#include "pkg/cmd/oscal/profile.h"

#include <set>

#include <fmt/format.h>

#include "pkg/cmd/oscal/catalog.h"

namespace vrn::cmd::oscal {

std::string ProfileFileName(std::string_view soa_id) { return fmt::format("profile-{}.json", soa_id); }

Error NoStatementsError(std::string_view soa_id) {
  return Error(fmt::format("statement of applicability {} has no statements; add one with 'vrn soa statement add'",
                           soa_id));
}

Json ApplicabilityMetadata(const RecordUuids& uuids, const Applicability& applicability) {
  // Members are read through const references, where nlohmann does not add a missing key, so each
  // member named here must be present in the record, even if its value is null.
  const Json& soa = applicability.soa;
  std::vector<std::string> times = {TextOf(soa["updatedAt"])};
  for (const Json& statement : applicability.statements) times.push_back(TextOf(statement["updatedAt"]));
  for (const FrameworkControls& catalog : applicability.frameworks) {
    times.push_back(TextOf(catalog.framework["updatedAt"]));
    for (const Json& control : catalog.controls) times.push_back(TextOf(control["updatedAt"]));
  }
  const Json& owner = soa["owner"];
  Json parties = Json::array();
  if (owner.is_object()) parties.push_back(PersonParty(uuids, owner));
  Json metadata = Metadata(TextOf(soa["name"]), NewestTime(times));
  metadata["props"] = Json::array({Prop("varnu-id", TextOf(soa["id"]))});
  // Role, party and responsible party appear together or not at all. The UUID made here from the
  // owner's ID has to be the one PersonParty gives that owner, or the reference would point at no
  // listed party.
  if (owner.is_object()) {
    metadata["roles"] = Json::array({{{"id", "owner"}, {"title", "Owner"}}});
    metadata["parties"] = std::move(parties);
    metadata["responsible-parties"] = Json::array(
        {{{"role-id", "owner"}, {"party-uuids", Json::array({uuids.Of(TextOf(owner["id"]), "party")})}}});
  }
  return metadata;
}

const FrameworkControls& CatalogOf(const Applicability& applicability, const Json& statement) {
  const std::string id = TextOf(statement["control"]["framework"]["id"]);
  for (const FrameworkControls& catalog : applicability.frameworks) {
    if (TextOf(catalog.framework["id"]) == id) return catalog;
  }
  // FetchApplicability gives a catalog for every framework its statements name.
  return applicability.frameworks.front();
}

namespace {

// The IDs once each, in the order first given.
Json SelectControls(const std::vector<std::string>& ids) {
  Json with_ids = Json::array();
  std::set<std::string> seen;
  for (const std::string& id : ids) {
    // The set only detects repeats, while the array keeps the order: b, a, b gives b, a.
    if (seen.insert(id).second) with_ids.push_back(id);
  }
  return Json::array({{{"with-ids", std::move(with_ids)}}});
}

}  // namespace

Json ProfileDocument(const RecordUuids& uuids, const Applicability& applicability) {
  Json imports = Json::array();
  Json resources = Json::array();
  for (const FrameworkControls& catalog : applicability.frameworks) {
    const std::string framework_id = TextOf(catalog.framework["id"]);
    // Only a JSON true includes a control; false or null excludes it. With c1 true, c2 false and
    // c3 true, the import includes c1 and c3 and excludes c2. A side with no controls is left out
    // of the import.
    std::vector<std::string> included, excluded;
    for (const Json& statement : applicability.statements) {
      if (TextOf(statement["control"]["framework"]["id"]) != framework_id) continue;
      const std::string control = ControlIdIn(catalog, TextOf(statement["control"]["id"]));
      (statement["applicability"] == true ? included : excluded).push_back(control);
    }
    // The same UUID is the import's fragment link and the resource's own uuid, which is how OSCAL
    // resolves the import to the catalog file named in rlinks.
    const std::string resource = uuids.Of(framework_id, "catalog-resource");
    Json import = {{"href", "#" + resource}};
    if (!included.empty()) import["include-controls"] = SelectControls(included);
    if (!excluded.empty()) import["exclude-controls"] = SelectControls(excluded);
    imports.push_back(std::move(import));

    Json entry = {{"uuid", resource}};
    SetLine(entry, "title", catalog.framework["name"], kNotRecorded);
    entry["props"] = Json::array({Prop("varnu-id", framework_id)});
    entry["rlinks"] =
        Json::array({{{"href", CatalogFileName(framework_id)}, {"media-type", "application/oscal.catalog+json"}}});
    resources.push_back(std::move(entry));
  }
  Json body = {{"uuid", uuids.Of(TextOf(applicability.soa["id"]), "profile")},
               {"metadata", ApplicabilityMetadata(uuids, applicability)},
               {"imports", std::move(imports)},
               {"back-matter", {{"resources", std::move(resources)}}}};
  return Json{{"profile", std::move(body)}};
}

}  // namespace vrn::cmd::oscal
