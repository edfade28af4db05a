#pragma once

// Every OSCAL document of an organization at once, for a package that holds
// them side by side (the evidence export's oscal/ folder): the catalog of
// each framework, the profile and SSP of each statement of applicability,
// and the POA&M, named so that the links between them resolve.

#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/session.h"
#include "pkg/cmd/oscal/catalog.h"
#include "pkg/cmd/oscal/poam.h"

namespace vrn::cmd::oscal {

// Where each document goes as soon as it is made, so that none is kept once
// written: Begin names it, Write gives its text (the JSON as vrn writes it,
// with its line break) in pieces that each end between two values, End
// closes it. A failure to write is kept until End, which reports it.
class DocumentSink {
 public:
  virtual ~DocumentSink() = default;
  virtual void Begin(const std::string& name) = 0;
  virtual void Write(std::string_view piece) = 0;
  virtual Status End() = 0;
};

struct OscalExport {
  // The documents handed over, in order: "catalog-<id>.json" of each
  // framework, then "profile-<id>.json" and "ssp-<id>.json" of each
  // statement of applicability, then "poam.json".
  std::vector<std::string> names;
  // What has no document, one line each, for the package's README and
  // manifest: "profile and SSP of statement of applicability X: it has no
  // statements", "POA&M: organization X has no findings".
  std::vector<std::string> left_out;
};

// The SSP file of a statement of applicability.
std::string SspFileName(std::string_view soa_id);

// The documents of an organization are handed over in the order of
// OscalExport::names. Their records come from the caller's own walks (the
// evidence export reads the frameworks, controls, risks and findings for its
// data files, and the catalogs and the POA&M are made from the same pages),
// except for the profiles and SSPs, which read what they need themselves.

// A finished catalog.
Status HandOverCatalog(DocumentSink& sink, const std::string& framework_id, const CatalogBuilder& catalog,
                       OscalExport& result);

// The profile and SSP of each statement of applicability of the
// organization, read through the session; one without statements is named
// in `left_out`.
Status HandOverApplicability(cmdutil::Session& session, const std::string& organization_id, const RecordUuids& uuids,
                             DocumentSink& sink, OscalExport& result);

// A finished POA&M; without findings it is named in `left_out` instead.
Status HandOverPoam(DocumentSink& sink, const std::string& organization_id, const PoamBuilder& poam,
                    OscalExport& result);

// The documents HandOverApplicability sends, for the command that calls it.
void AddApplicabilityExportReads(command::Command& command);

}  // namespace vrn::cmd::oscal
