#pragma once

// A statement of applicability as an OSCAL system security plan: one
// implemented requirement per applicability statement, its state from the
// control's implementation state and its justification kept. What an SSP
// requires and the platform does not record says so (kNotRecorded).

#include "pkg/cmd/oscal/document.h"
#include "pkg/cmd/oscal/records.h"

namespace vrn::cmd::oscal {

// The OSCAL implementation state of a statement: "not-applicable" for a
// control marked not applicable, else "implemented" or "planned" from the
// control's state; "" for a state this program does not know.
std::string ImplementationState(const Json& statement, const Json& control);

// As ProfileDocument, for a statement of applicability with statements.
Json SspDocument(const RecordUuids& uuids, const Applicability& applicability);

}  // namespace vrn::cmd::oscal
