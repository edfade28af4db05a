#pragma once

// An organization's risk register and findings as an OSCAL plan of action
// and milestones: each risk of the register as a risk (likelihood, impact
// and score, before and after treatment, as characterizations), each
// finding as an observation, a risk and a POA&M item.

#include <string>
#include <string_view>

#include "pkg/cmd/oscal/document.h"
#include "pkg/cmd/oscal/json_text.h"
#include "pkg/cmd/oscal/records.h"

namespace vrn::cmd::oscal {

inline constexpr std::string_view kPoamFileName = "poam.json";

// The OSCAL risk status of a finding's status; "" for a status this
// program does not know.
std::string RiskStatus(std::string_view finding_status);

// An organization without findings has no POA&M (it holds at least one
// item); the caller refuses it first (NoFindingsError). The text, as
// WriteDocument hands it over; with `spill`, the text goes there as it is
// made, and what is given back is its end.
std::string PoamDocument(const RecordUuids& uuids, const RiskRegister& register_, const TextSpill& spill = {});

// "organization X has no findings; a POA&M needs at least one"
Error NoFindingsError(std::string_view organization_id);

}  // namespace vrn::cmd::oscal
