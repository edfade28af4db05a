/*
 * Hands an organization's documents to a sink one after another and notes in OscalExport what was
 * handed over and what was left out. Catalogs and the POA&M arrive as builders and are passed on
 * in pieces through HandOver; profiles and SSPs are fetched here, built as Json and passed on as
 * one piece. The functions append to the same result, so the order of its names is the order in
 * which the caller calls them. An error returns at once, and documents handed over before it stay
 * with the sink.
 */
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
  // End is called even when writing failed, so that a document begun is also closed. The error
  // from writing is the one reported if both fail, as it came first.
  sink.Begin(name);
  Status written = write([&](std::string_view piece) { sink.Write(piece); });
  Status ended = sink.End();
  if (!written) return written;
  return ended;
}

}  // namespace

Status HandOverCatalog(DocumentSink& sink, const std::string& framework_id, const CatalogBuilder& catalog,
                       OscalExport& result) {
  // CatalogBuilder's Write reports no status, so the wrapper returns success; what the sink could
  // not write comes out of End.
  auto write = [&](const TextSpill& to) -> Status {
    catalog.Write(to);
    return {};
  };
  if (Status status = HandOver(sink, CatalogFileName(framework_id), write); !status) return status;
  // Noted only after the sink has closed the document without an error.
  result.names.push_back(CatalogFileName(framework_id));
  return {};
}

Status HandOverApplicability(cmdutil::Session& session, const std::string& organization_id, const RecordUuids& uuids,
                             DocumentSink& sink, OscalExport& result) {
  auto add = [&](std::string name, const Json& document) -> Status {
    // The text is made before Begin, so a document that cannot be turned into text is not begun in
    // the sink.
    auto text = DocumentText(document);
    if (!text) return Fail(text.error());
    sink.Begin(name);
    sink.Write(*text);
    result.names.push_back(std::move(name));
    return sink.End();
  };
  auto soa_ids = FetchSoaIds(session, organization_id);
  if (!soa_ids) return Fail(soa_ids.error());
  // One statement of applicability is fetched, turned into its two documents and released before
  // the next is fetched, so they are not all in memory together.
  for (const std::string& id : *soa_ids) {
    auto applicability = FetchApplicability(session, id);
    if (!applicability) return Fail(applicability.error());
    if (applicability->statements.empty()) {
      // One entry stands for both documents, since neither is made without statements.
      result.left_out.push_back(
          fmt::format("profile and SSP of statement of applicability {}: it has no statements", id));
      continue;
    }
    if (Status status = add(ProfileFileName(id), ProfileDocument(uuids, *applicability)); !status) return status;
    if (Status status = add(SspFileName(id), SspDocument(uuids, *applicability)); !status) return status;
  }
  return {};
}

Status HandOverPoam(DocumentSink& sink, const std::string& organization_id, const PoamBuilder& poam,
                    OscalExport& result) {
  // Decided before the sink is touched, so no empty document is begun; having no findings counts
  // as success.
  if (poam.findings() == 0) {
    result.left_out.push_back(fmt::format("POA&M: organization {} has no findings", organization_id));
    return {};
  }
  // PoamBuilder's Write can fail on its own, and its status goes through HandOver.
  auto write = [&](const TextSpill& to) { return poam.Write(to); };
  if (Status status = HandOver(sink, std::string(kPoamFileName), write); !status) return status;
  result.names.push_back(std::string(kPoamFileName));
  return {};
}

// Covers both kinds of fetch in HandOverApplicability, the list and the single statement of
// applicability; a new fetch there needs its reads added here.
void AddApplicabilityExportReads(command::Command& command) {
  AddSoaListReads(command);
  AddApplicabilityReads(command);
}

}  // namespace vrn::cmd::oscal
