#pragma once

// A statement of applicability as an OSCAL profile: one import per
// framework its statements name, including the controls marked applicable
// and excluding those marked not applicable.

#include <string>
#include <string_view>

#include "pkg/cmd/oscal/document.h"
#include "pkg/cmd/oscal/records.h"

namespace vrn::cmd::oscal {

// The file a statement of applicability's profile is written to beside the
// other documents; the SSP's import links to it.
std::string ProfileFileName(std::string_view soa_id);

// The metadata the profile and the SSP of a statement of applicability
// share: its name, the newest time among its statements, their controls and
// frameworks, and its owner as the party in the "owner" role.
Json ApplicabilityMetadata(const RecordUuids& uuids, const Applicability& applicability);

// The catalog of the framework, among those the statements name.
const FrameworkControls& CatalogOf(const Applicability& applicability, const Json& statement);

// A statement of applicability without statements has no document; the
// caller refuses it first (NoStatementsError).
Json ProfileDocument(const RecordUuids& uuids, const Applicability& applicability);

// "statement of applicability X has no statements; add one with 'vrn soa statement add'"
Error NoStatementsError(std::string_view soa_id);

}  // namespace vrn::cmd::oscal
