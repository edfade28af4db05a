#pragma once

// Helpers for commands to offer the values of their flags to shell
// completion. Flags registered through AddOutputFlag, AddListFlags and
// InputFlag::completions need nothing more; these are for the rest.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"
#include "pkg/cmd/cmdutil/list.h"
#include "pkg/cmd/cmdutil/session.h"

namespace vrn::cmdutil {

// The host names stored in the configuration, read only when completion asks
// (for `flag.complete`). A configuration that cannot be read offers nothing.
std::function<std::vector<std::string>()> StoredHosts(Factory& factory);

// Where completion finds the IDs of a group's records: a list the group
// already has, hanging from an organization or from the query root, each ID
// with the record's name as its description.
struct IDList {
  const ListDefinition* list = nullptr;
  std::vector<std::string> id = {"id"};  // paths in a listed record
  std::vector<std::string> name = {"name"};
  // A second field the description shows after the name, in angle brackets
  // ("Dana Whitfield <dana@example.com>"); empty for none.
  std::vector<std::string> detail = {};
  std::string_view endpoint = kConsoleEndpoint;
  Json filter = nullptr;
  // Of a list under an organization, when the command has a flag for it:
  // the flag's variable, which holds the value typed on the line by the
  // time completion asks. Empty or null, the host's stored organization.
  const std::string* organization = nullptr;
};

// Completion waits no longer than this for the platform: a Tab that hangs
// is worse than one that offers nothing.
inline constexpr std::chrono::seconds kCompletionTimeout{2};

// How many records completion asks for, and the most it reads of an answer.
inline constexpr size_t kCompletedIDs = 100;
// An ID longer than this is no ID of the platform's.
inline constexpr size_t kMaxCompletedIDBytes = 256;

// The IDs, fetched when completion asks: one request for the list's first
// page (kCompletedIDs records). Any failure offers nothing and says nothing;
// nobody is ever asked anything.
std::function<std::vector<std::string>()> ListedIDs(Factory& factory, IDList ids);

// Whether the text can be a platform ID: ASCII letters, digits and "-_=+/.:",
// at most kMaxCompletedIDBytes. What the platform sends goes into the
// command line, so anything else is never offered, however a shell quotes.
bool IsPlatformID(std::string_view id);

// The candidates of a list page's edges: of the first kCompletedIDs, each
// platform ID with its record's name (its first line, controls visible) as
// the description; the other records are left out.
std::vector<std::string> IDCandidates(const Json& edges, const IDList& ids);

// The command's first argument completes with the IDs.
void CompleteIDArgument(command::Command& command, Factory& factory, IDList ids);
// A flag the command has completes with the IDs.
void CompleteIDFlag(command::Command& command, std::string_view flag, Factory& factory, IDList ids);

}  // namespace vrn::cmdutil
