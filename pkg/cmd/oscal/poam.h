#pragma once

// An organization's risk register and findings as an OSCAL plan of action
// and milestones: each risk of the register as a risk (likelihood, impact
// and score, before and after treatment, as characterizations), each
// finding as an observation, a risk and a POA&M item.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cmd/cmdutil/ordered_pool.h"
#include "pkg/cmd/oscal/document.h"
#include "pkg/cmd/oscal/json_text.h"
#include "pkg/cmd/oscal/piece_file.h"
#include "pkg/cmd/oscal/records.h"

namespace vrn::cmd::oscal {

inline constexpr std::string_view kPoamFileName = "poam.json";

// The OSCAL risk status of a finding's status; "" for a status this
// program does not know.
std::string RiskStatus(std::string_view finding_status);

// A POA&M made while its findings are read: each page's observations,
// risks and POA&M items are made on a pool of threads as soon as the page
// is read, and kept in a file of pieces in page order. The metadata, which
// comes first, names what every page gives (the newest time, the owners):
// it is written once every page is in, ahead of the pieces.
class PoamBuilder {
 public:
  // The register's risks are in the document ahead of the findings' risks.
  PoamBuilder(const RecordUuids& uuids, RiskRegister risk_register, PieceFile pieces);
  PoamBuilder(const PoamBuilder&) = delete;
  PoamBuilder& operator=(const PoamBuilder&) = delete;

  // The next page of findings; waits while the pages not yet made are many.
  void AddPage(RecordPage page);
  // Waits for every page given; fails as the first page that could not be
  // read (RecordsOf).
  Status Finish();
  // The findings of every page, once finished.
  size_t findings() const { return findings_; }

  // The text, in pieces that each end between two values, as WriteDocument
  // hands it over. An organization without findings has no POA&M (it holds
  // at least one item); the caller refuses it first (NoFindingsError).
  Status Write(const TextSpill& to) const;

 private:
  // What one page gives: its pieces, and what it adds to the metadata.
  struct Page {
    std::string observations, risks, items;
    std::vector<std::string> times;
    std::vector<Json> owners;
    size_t findings = 0;
    std::optional<Error> failure;
  };
  Page MakePage(const RecordPage& page) const;
  void Keep(Page page);

  const RecordUuids& uuids_;
  const RiskRegister register_;
  const std::string organization_party_;
  std::set<std::string, std::less<>> register_ids_;
  // Kept in page order (by the pool's deliveries).
  PieceFile pieces_;
  std::vector<size_t> observations_, risks_, items_;
  std::vector<std::string> times_;
  std::vector<Json> owners_;
  std::set<std::string, std::less<>> people_;
  size_t findings_ = 0;
  std::optional<Error> failure_;
  // Last, so that it goes first: its threads use what is above.
  cmdutil::OrderedPool pool_;
};

// "organization X has no findings; a POA&M needs at least one"
Error NoFindingsError(std::string_view organization_id);

}  // namespace vrn::cmd::oscal
