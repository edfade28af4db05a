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

void WriteControl(JsonText& out, const FrameworkControls& catalog, const Json& record) {
  const std::string id = TextOf(record["id"]);
  const std::string token = ControlIdIn(catalog, id);
  out.Object();
  out.Member("id", token);
  WriteLine(out, "title", TextIn(record["name"]), kNotRecorded);
  out.Key("props");
  out.Array();
  // The section title as written, also when the ID had to come from elsewhere.
  if (std::string label = OneLine(TextIn(record["sectionTitle"])); !label.empty()) {
    out.Object();
    out.Member("name", "label");
    out.Member("value", label);
    out.End();
  }
  WriteProp(out, {"varnu-id", OneLine(id)});
  WriteProp(out, {"best-practice", record["bestPractice"] == true ? "true" : "false"});
  if (std::string_view state = TextIn(record["implemented"]); !state.empty()) {
    WriteProp(out, {"implementation-state", OneLine(state)});
  }
  out.End();

  const std::string statement = Trimmed(TextIn(record["description"]));
  const std::string justification = Trimmed(TextIn(record["notImplementedJustification"]));
  if (!statement.empty() || !justification.empty()) {
    out.Key("parts");
    out.Array();
    if (!statement.empty()) {
      out.Object();
      out.Member("id", token + "_smt");
      out.Member("name", "statement");
      out.Member("prose", statement);
      out.End();
    }
    if (!justification.empty()) {
      out.Object();
      out.Member("name", "not-implemented-justification");
      out.Member("ns", kVarnuNamespace);
      out.Member("prose", justification);
      out.End();
    }
    out.End();
  }
  out.End();
}

}  // namespace

std::string CatalogDocument(const RecordUuids& uuids, const FrameworkControls& catalog) {
  const Json& framework = catalog.framework;
  std::vector<std::string> times = {TextOf(framework["updatedAt"])};
  for (const Json& record : catalog.controls) times.push_back(TextOf(record["updatedAt"]));

  JsonText out;
  out.Object();
  out.Key("catalog");
  out.Object();
  out.Member("uuid", uuids.Of(TextIn(framework["id"]), "catalog"));
  out.Key("metadata");
  BeginMetadata(out, TextIn(framework["name"]), NewestTime(times));
  WriteProse(out, "remarks", TextIn(framework["description"]));
  out.Key("props");
  out.Array();
  WriteProp(out, {"varnu-id", OneLine(TextIn(framework["id"]))});
  out.End();
  out.End();
  if (!catalog.controls.empty()) {
    out.Key("controls");
    out.Array();
    for (const Json& record : catalog.controls) WriteControl(out, catalog, record);
    out.End();
  }
  out.End();
  out.End();
  return std::move(out).Finish();
}

}  // namespace vrn::cmd::oscal
