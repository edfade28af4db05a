#pragma once

// The applicability statement declared once, the record list, add and
// update select of it, and the line add and update print about the
// statement they got back.

#include <string>
#include <string_view>

#include "pkg/cmd/cmdutil/record.h"
#include "pkg/cmd/cmdutil/record_type.h"

namespace vrn::cmd::soa::statement {

// Every field the commands read or --json may name; an absent or null
// justification reads as "".
const cmdutil::RecordType& ApplicabilityStatementRecord();

// id, applicability, justification, and the control with id, sectionTitle
// and name.
cmdutil::RecordShape StatementRecord();

// "Yes" or "No" in tables; "applicable" or "not applicable" in sentences.
std::string_view YesNo(const cmdutil::Json& statement);
std::string_view Wording(const cmdutil::Json& statement);

// "{verb} statement S1: control A.5.1 (Policies) marked as not applicable\n".
std::string Outcome(std::string_view verb, const cmdutil::Json& statement);

}  // namespace vrn::cmd::soa::statement
