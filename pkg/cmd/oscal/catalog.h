#pragma once

// A framework as an OSCAL catalog: its controls as controls, each with the
// token of its section title as its ID.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cmd/cmdutil/ordered_pool.h"
#include "pkg/cmd/oscal/control_token.h"
#include "pkg/cmd/oscal/document.h"
#include "pkg/cmd/oscal/records.h"

namespace vrn::cmd::oscal {

// The file a framework's catalog is written to beside the other documents;
// the profiles' imports link to it.
std::string CatalogFileName(std::string_view framework_id);

// The control's ID in every document: its token in the catalog, or its ID
// token when the catalog does not hold it.
std::string ControlIdIn(const FrameworkControls& catalog, const std::string& control_id);

// A catalog made while its controls are read: each page's controls are
// made on a pool of threads as soon as the page is read. A control's ID
// depends on the titles of the whole catalog (a title two controls share
// gives way to their ID tokens), known only once every page is in: a page
// is made with the IDs its controls take when their titles are their own,
// and made again in the rare case that they are not.
class CatalogBuilder {
 public:
  CatalogBuilder(const RecordUuids& uuids, Json framework);
  CatalogBuilder(const CatalogBuilder&) = delete;
  CatalogBuilder& operator=(const CatalogBuilder&) = delete;

  // The next page of controls; waits while the pages not yet made are many.
  void AddPage(RecordPage page);
  // Waits for every page given; fails as the first page that could not be
  // read (RecordsOf).
  Status Finish();

  // The text, in pieces that each end between two values, as WriteDocument
  // hands it over.
  void Write(const TextSpill& to) const;

 private:
  // The page's text is kept rather than its records read: read again only
  // in the rare case that the page is made again, and far cheaper to hold
  // and to free than the records.
  struct Page {
    std::shared_ptr<const RecordPage> text;
    std::vector<ControlTitle> titles;
    std::map<std::string, std::string> tokens;  // by control ID, as the controls were made
    std::string elements;
    std::string newest;  // of the controls' times
    std::optional<Error> failure;
  };
  Page MakePage(std::shared_ptr<const RecordPage> text) const;
  void Keep(Page page);

  const RecordUuids& uuids_;
  const Json framework_;
  std::vector<Page> pages_;  // in page order (by the pool's deliveries)
  std::vector<ControlTitle> titles_;
  std::optional<Error> failure_;
  // Last, so that it goes first: its threads use what is above.
  cmdutil::OrderedPool pool_;
};

}  // namespace vrn::cmd::oscal
