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

Result<OscalExport> ExportOrganization(cmdutil::Session& session, const std::string& organization_id) {
  auto uuids = RecordUuids::ForHost(session.host.name);
  if (!uuids) return Fail(uuids.error());
  OscalExport result;
  auto add = [&](std::string name, const Json& document) -> Status {
    auto text = DocumentText(document);
    if (!text) return Fail(text.error());
    result.files.push_back({std::move(name), std::move(*text)});
    return {};
  };
  auto add_text = [&](std::string name, std::string text) {
    result.files.push_back({std::move(name), std::move(text)});
  };

  auto framework_ids = FetchFrameworkIds(session, organization_id);
  if (!framework_ids) return Fail(framework_ids.error());
  for (const std::string& id : *framework_ids) {
    auto catalog = FetchFrameworkControls(session, id);
    if (!catalog) return Fail(catalog.error());
    add_text(CatalogFileName(id), CatalogDocument(*uuids, *catalog));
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
  } else {
    add_text(std::string(kPoamFileName), PoamDocument(*uuids, *register_));
  }
  return result;
}

}  // namespace vrn::cmd::oscal
