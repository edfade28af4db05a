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

// A document given to the sink in the pieces it is made in.
Status HandOver(DocumentSink& sink, const std::string& name, const std::function<Status(const TextSpill&)>& write) {
  sink.Begin(name);
  Status written = write([&](std::string_view piece) { sink.Write(piece); });
  Status ended = sink.End();
  if (!written) return written;
  return ended;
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
    auto framework = FetchFramework(session, id);
    if (!framework) return Fail(framework.error());
    CatalogBuilder catalog(*uuids, std::move(*framework));
    auto read = ForEachControlPage(session, id, [&](RecordPage page) { catalog.AddPage(std::move(page)); });
    if (!read) return Fail(read.error());
    if (Status made = catalog.Finish(); !made) return Fail(made.error());
    auto write = [&](const TextSpill& to) -> Status {
      catalog.Write(to);
      return {};
    };
    if (Status status = HandOver(sink, CatalogFileName(id), write); !status) return Fail(status.error());
    result.names.push_back(CatalogFileName(id));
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
    if (auto status = add(ProfileFileName(id), ProfileDocument(*uuids, *applicability)); !status)
      return Fail(status.error());
    if (auto status = add(SspFileName(id), SspDocument(*uuids, *applicability)); !status) return Fail(status.error());
  }
  auto register_ = FetchRiskRegister(session, organization_id);
  if (!register_) return Fail(register_.error());
  auto pieces = PieceFile::Create();
  if (!pieces) return Fail(pieces.error());
  PoamBuilder poam(*uuids, std::move(*register_), std::move(*pieces));
  auto read = ForEachFindingPage(session, organization_id, [&](RecordPage page) { poam.AddPage(std::move(page)); });
  if (!read) return Fail(read.error());
  if (Status made = poam.Finish(); !made) return Fail(made.error());
  if (poam.findings() == 0) {
    result.left_out.push_back(fmt::format("POA&M: organization {} has no findings", organization_id));
    return result;
  }
  auto write = [&](const TextSpill& to) { return poam.Write(to); };
  if (Status status = HandOver(sink, std::string(kPoamFileName), write); !status) return Fail(status.error());
  result.names.push_back(std::string(kPoamFileName));
  return result;
}

}  // namespace vrn::cmd::oscal
