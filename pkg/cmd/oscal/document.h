#pragma once

// What every OSCAL document vrn writes shares: the OSCAL version, the
// project's namespace for props and facets, the filler for what the
// platform does not record, and the metadata block.

#include <string>
#include <string_view>
#include <vector>

#include "pkg/cmd/cmdutil/record.h"
#include "pkg/cmd/oscal/json_text.h"
#include "pkg/cmd/oscal/uuid.h"

namespace vrn::cmd::oscal {

using cmdutil::Json;

inline constexpr std::string_view kOscalVersion = "1.2.1";
// Props, parts and facets that OSCAL has no name of its own for.
inline constexpr std::string_view kVarnuNamespace = "https://varnu.com/ns/oscal";
// The text of a field OSCAL requires and the platform does not record.
inline constexpr std::string_view kNotRecorded = "Not recorded in Varnu.";

// A prop under the project's namespace; its value folded to one line.
Json Prop(std::string_view name, std::string_view value);

// Sets `key` to the array only when it holds something: OSCAL refuses empty
// arrays.
void SetArray(Json& object, std::string_view key, Json array);

// Sets `key` to the one-line form of `text`, or to `filler` when that is
// empty (and leaves the key out when the filler is empty too).
void SetLine(Json& object, std::string_view key, const Json& text, std::string_view filler = {});

// Sets `key` to the trimmed multi-line text, or to `filler` when that is
// empty (and leaves the key out when the filler is empty too).
void SetProse(Json& object, std::string_view key, const Json& text, std::string_view filler = {});

// The text of a record member, "" for null.
std::string TextOf(const Json& value);
// The same without a copy, valid while the record is.
std::string_view TextIn(const Json& value);

// The newest of the times (RFC 3339), as given; "" when there are none. A
// time that does not parse is not counted.
std::string NewestTime(const std::vector<std::string>& times);

// The metadata block: the title, the newest record time as last-modified
// and as the version (the platform keeps no version of its own), and the
// OSCAL version; then the parties and remarks given.
Json Metadata(std::string_view title, const std::string& last_modified, Json parties = Json::array(),
              std::string_view remarks = {});

// A party of a person the platform records (an owner), by their profile.
Json PersonParty(const RecordUuids& uuids, const Json& profile);

// The same for the documents written as text (JsonText), member by member.

// A prop under the project's namespace, its value already one line; with
// remarks when they are not empty.
struct PropText {
  std::string_view name;
  std::string value;
  std::string_view remarks = {};
};
void WriteProp(JsonText& out, const PropText& prop);

// The member `key` with the one-line form of `text`, or `filler` when that is
// empty; nothing when the filler is empty too.
void WriteLine(JsonText& out, std::string_view key, std::string_view text, std::string_view filler = {});
// The same with the trimmed multi-line text.
void WriteProse(JsonText& out, std::string_view key, std::string_view text, std::string_view filler = {});

// Opens the metadata object as the next value and writes its title,
// last-modified, version and OSCAL version (as Metadata does); the caller
// adds what follows and closes it.
void BeginMetadata(JsonText& out, std::string_view title, const std::string& last_modified);

// PersonParty's party, written as the next value.
void WritePersonParty(JsonText& out, const RecordUuids& uuids, const Json& profile);

}  // namespace vrn::cmd::oscal
