#pragma once

// Every OSCAL document of an organization at once, for a package that holds
// them side by side (the evidence export's oscal/ folder): the catalog of
// each framework, the profile and SSP of each statement of applicability,
// and the POA&M, named so that the links between them resolve.

#include <string>
#include <string_view>
#include <vector>

#include "pkg/cmd/cmdutil/session.h"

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

// Reads the organization's records through the session and makes every
// document, one after another, each handed to `sink` before the next is
// read. A read, the hash library or the sink failing fails the whole.
Result<OscalExport> ExportOrganization(cmdutil::Session& session, const std::string& organization_id,
                                       DocumentSink& sink);

}  // namespace vrn::cmd::oscal
