/*
 * Makes the parts that OSCAL documents share, in two forms: Json values to be placed in a
 * document, and members written straight to a JsonText. Both forms follow the same rules: a line
 * is folded with OneLine, prose is trimmed, a filler stands in for an empty result, and without a
 * filler the key is left out. A change to a Json function generally has to be made in its JsonText
 * counterpart too, or the two kinds of document drift apart.
 */
#include "pkg/cmd/oscal/document.h"

#include <tuple>

#include "pkg/cli/text/rfc3339.h"
#include "pkg/cmd/oscal/text.h"

namespace vrn::cmd::oscal {

Json Prop(std::string_view name, std::string_view value) {
  return Json{{"name", name}, {"ns", kVarnuNamespace}, {"value", OneLine(value)}};
}

void SetArray(Json& object, std::string_view key, Json array) {
  if (!array.empty()) object[std::string(key)] = std::move(array);
}

// Anything but a string gives "", so a number or an object is treated as null is, and no type
// error is thrown.
std::string TextOf(const Json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

std::string_view TextIn(const Json& value) {
  // get_ref refers to the string inside `value`; a view of what get returns would dangle, as that
  // is a temporary copy.
  return value.is_string() ? std::string_view(value.get_ref<const std::string&>()) : std::string_view();
}

void SetLine(Json& object, std::string_view key, const Json& text, std::string_view filler) {
  std::string line = OneLine(TextOf(text));
  if (line.empty()) line = filler;
  if (!line.empty()) object[std::string(key)] = std::move(line);
}

void SetProse(Json& object, std::string_view key, const Json& text, std::string_view filler) {
  std::string prose = Trimmed(TextOf(text));
  // Tested after trimming, so a text of blanks alone gets the filler too.
  if (prose.empty()) prose = filler;
  if (!prose.empty()) object[std::string(key)] = std::move(prose);
}

// Compares moments rather than text, as times with different offsets or fractions do not sort as
// strings: "2024-01-01T01:00:00+02:00" is earlier than "2024-01-01T00:00:00Z". Of equal moments
// the first one given stays.
std::string NewestTime(const std::vector<std::string>& times) {
  std::string newest;
  std::tuple<int64_t, int32_t> newest_at;
  for (const std::string& time : times) {
    auto parsed = text::ParseRFC3339(time);
    if (!parsed) continue;
    const std::tuple at{parsed->unix_seconds, parsed->nanoseconds};
    // The first time that parses is taken without comparing: newest_at starts at {0, 0}, which
    // would otherwise win over a time before 1970.
    if (newest.empty() || at > newest_at) {
      newest = time;
      newest_at = at;
    }
  }
  return newest;
}

Json Metadata(std::string_view title, const std::string& last_modified, Json parties, std::string_view remarks) {
  Json metadata = Json::object();
  // The filler is not empty, so a title is written in any case; parties and remarks are left out
  // when there is nothing in them.
  SetLine(metadata, "title", Json(title), kNotRecorded);
  metadata["last-modified"] = last_modified;
  metadata["version"] = last_modified;
  metadata["oscal-version"] = kOscalVersion;
  SetArray(metadata, "parties", std::move(parties));
  SetProse(metadata, "remarks", Json(remarks));
  return metadata;
}

// `profile` must have both members, as looking up a key in a const Json does not add it. A null
// fullName is allowed and leaves the name out.
Json PersonParty(const RecordUuids& uuids, const Json& profile) {
  Json party = {{"uuid", uuids.Of(TextOf(profile["id"]), "party")}, {"type", "person"}};
  SetLine(party, "name", profile["fullName"]);
  party["props"] = Json::array({Prop("varnu-id", TextOf(profile["id"]))});
  return party;
}

void WriteProp(JsonText& out, const PropText& prop) {
  out.Object();
  out.Member("name", prop.name);
  out.Member("ns", kVarnuNamespace);
  out.Member("value", prop.value);
  if (!prop.remarks.empty()) out.Member("remarks", prop.remarks);
  out.End();
}

void WriteLine(JsonText& out, std::string_view key, std::string_view text, std::string_view filler) {
  // The choice is made before anything is written, because a key once in `out` cannot be taken
  // back.
  const std::string line = OneLine(text);
  if (!line.empty()) {
    out.Member(key, line);
  } else if (!filler.empty()) {
    out.Member(key, filler);
  }
}

void WriteProse(JsonText& out, std::string_view key, std::string_view text, std::string_view filler) {
  const std::string prose = Trimmed(text);
  if (!prose.empty()) {
    out.Member(key, prose);
  } else if (!filler.empty()) {
    out.Member(key, filler);
  }
}

void BeginMetadata(JsonText& out, std::string_view title, const std::string& last_modified) {
  out.Object();
  WriteLine(out, "title", title, kNotRecorded);
  out.Member("last-modified", last_modified);
  out.Member("version", last_modified);
  out.Member("oscal-version", kOscalVersion);
}

void WritePersonParty(JsonText& out, const RecordUuids& uuids, const Json& profile) {
  const std::string id = TextOf(profile["id"]);
  out.Object();
  out.Member("uuid", uuids.Of(id, "party"));
  out.Member("type", "person");
  WriteLine(out, "name", TextOf(profile["fullName"]));
  out.Key("props");
  out.Array();
  // The ID is folded here because WriteProp writes the value as it is, whereas Prop folds it
  // itself.
  WriteProp(out, {"varnu-id", OneLine(id)});
  // Closes the props array, then the party; WriteProp has closed its own object.
  out.End();
  out.End();
}

}  // namespace vrn::cmd::oscal
