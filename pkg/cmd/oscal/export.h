#pragma once

// Every OSCAL document of an organization at once, for a package that holds
// them side by side (the evidence export's oscal/ folder): the catalog of
// each framework, the profile and SSP of each statement of applicability,
// and the POA&M, named so that the links between them resolve.

#include <string>
#include <vector>

#include "pkg/cmd/cmdutil/session.h"

namespace vrn::cmd::oscal {

struct OscalFile {
  std::string name;  // "catalog-<id>.json", "profile-<id>.json", "ssp-<id>.json", "poam.json"
  std::string text;  // the document's JSON as vrn writes it, with its line break
};

struct OscalExport {
  std::vector<OscalFile> files;  // catalogs, then profile and SSP per statement of applicability, then the POA&M
  // What has no document, one line each, for the package's README and
  // manifest: "profile and SSP of statement of applicability X: it has no
  // statements", "POA&M: organization X has no findings".
  std::vector<std::string> left_out;
};

// The SSP file of a statement of applicability.
std::string SspFileName(std::string_view soa_id);

// Reads the organization's records through the session and makes every
// document. A read or the hash library failing fails the whole.
Result<OscalExport> ExportOrganization(cmdutil::Session& session, const std::string& organization_id);

}  // namespace vrn::cmd::oscal
