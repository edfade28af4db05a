#include "pkg/cmd/oscal/export.h"

#include <fmt/format.h>

#include "pkg/cmd/oscal/catalog.h"
#include "pkg/cmd/oscal/poam.h"
#include "pkg/cmd/oscal/profile.h"
#include "pkg/cmd/oscal/records.h"
#include "pkg/cmd/oscal/ssp.h"
#include "pkg/cmd/oscal/write.h"

namespace vrn::cmd::oscal {

std::string SspFileName(std::string_view soa_id) { return fmt::format("ssp-{}.json", soa_id); }

namespace {

// The POA&M of the register, spilled to the sink as it is made: of 10 000
// findings it runs to tens of megabytes.
Status HandOverPoam(DocumentSink& sink, const RecordUuids& uuids, const RiskRegister& register_) {
  sink.Begin(std::string(kPoamFileName));
  sink.Write(PoamDocument(uuids, register_, [&](std::string_view piece) { sink.Write(piece); }));
  return sink.End();
}

}  // namespace

Result<OscalExport> ExportOrganization(cmdutil::Session& session, const std::string& organization_id,
                                       DocumentSink& sink) {
  auto uuids = RecordUuids::ForHost(session.host.name);
  if (!uuids) return Fail(uuids.error());
  OscalExport result;
  auto add_text = [&](std::string name, const std::string& text) -> Status {
    sink.Begin(name);
    sink.Write(text);
    result.names.push_back(std::move(name));
    return sink.End();
  };
  auto add = [&](std::string name, const Json& document) -> Status {
    auto text = DocumentText(document);
    if (!text) return Fail(text.error());
    return add_text(std::move(name), *text);
  };

  auto framework_ids = FetchFrameworkIds(session, organization_id);
  if (!framework_ids) return Fail(framework_ids.error());
  for (const std::string& id : *framework_ids) {
    auto catalog = FetchFrameworkControls(session, id);
    if (!catalog) return Fail(catalog.error());
    if (auto status = add_text(CatalogFileName(id), CatalogDocument(*uuids, *catalog)); !status) {
      return Fail(status.error());
    }
  }
  auto soa_ids = FetchSoaIds(session, organization_id);
  if (!soa_ids) return Fail(soa_ids.error());
  for (const std::string& id : *soa_ids) {
    auto applicability = FetchApplicability(session, id);
    if (!applicability) return Fail(applicability.error());
    if (applicability->statements.empty()) {
      result.left_out.push_back(
          fmt::format("profile and SSP of statement of applicability {}: it has no statements", id));
      continue;
    }
    if (auto status = add(ProfileFileName(id), ProfileDocument(*uuids, *applicability)); !status) return Fail(status.error());
    if (auto status = add(SspFileName(id), SspDocument(*uuids, *applicability)); !status) return Fail(status.error());
  }
  auto register_ = FetchRiskRegister(session, organization_id);
  if (!register_) return Fail(register_.error());
  if (register_->findings.empty()) {
    result.left_out.push_back(fmt::format("POA&M: organization {} has no findings", organization_id));
    return result;
  }
  if (Status status = HandOverPoam(sink, *uuids, *register_); !status) return Fail(status.error());
  result.names.push_back(std::string(kPoamFileName));
  return result;
}

}  // namespace vrn::cmd::oscal
