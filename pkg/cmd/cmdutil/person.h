#pragma once

// Flags that name a person (--owner, --owner-id) take a profile ID, the
// e-mail address of a profile in the organization, or @me, the signed-in
// person's profile there.

#include <string>
#include <string_view>

#include "pkg/cli/api/sender.h"
#include "pkg/cli/command/command.h"
#include "pkg/cli/error/error.h"

namespace vrn::cmdutil {

// The help text of an owner flag.
inline constexpr const char* kOwnerUsage = "Owner: profile ID, e-mail address or @me";

// Lists the organization's people with their addresses, and who is signed
// in. A command with a person flag lists it in its Documents.
extern const char* const kPeopleDocument;

// Lists kPeopleDocument in the command's Documents, with the fields
// ResolvePerson reads of its answer.
void AddPeopleDocument(command::Command& command);

// Whether a person flag's value must be looked up: only a value holding "@"
// (an e-mail address or @me); any other is a profile ID, sent as it is.
bool NeedsPersonLookup(std::string_view value);

// The profile ID `value` names in `organization`: the value itself when it
// needs no look-up, else the profile found by one request (more only when
// the organization's people fill more than a page). E-mail addresses match
// without regard to case; nobody matching fails before anything is written.
Result<std::string> ResolvePerson(api::Sender& client, std::string_view organization, std::string_view value);

}  // namespace vrn::cmdutil
