#include "pkg/cmd/oscal/catalog.h"

#include <fmt/format.h>

#include "pkg/cmd/oscal/control_token.h"
#include "pkg/cmd/oscal/text.h"

namespace vrn::cmd::oscal {

std::string CatalogFileName(std::string_view framework_id) { return fmt::format("catalog-{}.json", framework_id); }

std::string ControlIdIn(const FrameworkControls& catalog, const std::string& control_id) {
  auto found = catalog.tokens.find(control_id);
  return found != catalog.tokens.end() ? found->second : IdToken(control_id);
}

namespace {

Json Control(const FrameworkControls& catalog, const Json& record) {
  const std::string id = TextOf(record["id"]);
  const std::string token = ControlIdIn(catalog, id);
  Json control = {{"id", token}};
  SetLine(control, "title", record["name"], kNotRecorded);
  Json props = Json::array();
  // The section title as written, also when the ID had to come from elsewhere.
  if (std::string label = OneLine(TextOf(record["sectionTitle"])); !label.empty()) {
    props.push_back({{"name", "label"}, {"value", label}});
  }
  props.push_back(Prop("varnu-id", id));
  props.push_back(Prop("best-practice", record["bestPractice"] == true ? "true" : "false"));
  if (std::string state = TextOf(record["implemented"]); !state.empty()) props.push_back(Prop("implementation-state", state));
  control["props"] = std::move(props);

  Json parts = Json::array();
  if (std::string prose = Trimmed(TextOf(record["description"])); !prose.empty()) {
    parts.push_back({{"id", token + "_smt"}, {"name", "statement"}, {"prose", prose}});
  }
  if (std::string prose = Trimmed(TextOf(record["notImplementedJustification"])); !prose.empty()) {
    parts.push_back({{"name", "not-implemented-justification"}, {"ns", kVarnuNamespace}, {"prose", prose}});
  }
  SetArray(control, "parts", std::move(parts));
  return control;
}

}  // namespace

Json CatalogDocument(const RecordUuids& uuids, const FrameworkControls& catalog) {
  const Json& framework = catalog.framework;
  std::vector<std::string> times = {TextOf(framework["updatedAt"])};
  Json controls = Json::array();
  for (const Json& record : catalog.controls) {
    controls.push_back(Control(catalog, record));
    times.push_back(TextOf(record["updatedAt"]));
  }
  Json metadata = Metadata(TextOf(framework["name"]), NewestTime(times), Json::array(),
                           Trimmed(TextOf(framework["description"])));
  SetArray(metadata, "props", Json::array({Prop("varnu-id", TextOf(framework["id"]))}));
  Json body = {{"uuid", uuids.Of(TextOf(framework["id"]), "catalog")}, {"metadata", std::move(metadata)}};
  SetArray(body, "controls", std::move(controls));
  return Json{{"catalog", std::move(body)}};
}

}  // namespace vrn::cmd::oscal
