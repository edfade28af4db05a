#pragma once

// A framework as an OSCAL catalog: its controls as controls, each with the
// token of its section title as its ID.

#include <string>
#include <string_view>

#include "pkg/cmd/oscal/document.h"
#include "pkg/cmd/oscal/records.h"

namespace vrn::cmd::oscal {

// The file a framework's catalog is written to beside the other documents;
// the profiles' imports link to it.
std::string CatalogFileName(std::string_view framework_id);

// The control's ID in every document: its token in the catalog, or its ID
// token when the catalog does not hold it.
std::string ControlIdIn(const FrameworkControls& catalog, const std::string& control_id);

// The catalog's text, as WriteDocument hands it over.
std::string CatalogDocument(const RecordUuids& uuids, const FrameworkControls& catalog);

}  // namespace vrn::cmd::oscal
