/*
 * Gathers records into groups and turns the groups into the two forms a report prints.
 * GroupRecords comes first and fixes the order of the groups; GroupedJSON and GroupedRows then
 * walk its result as it stands, so both forms agree in order and counts.
 */
#include "pkg/cmd/report/groups.h"

#include <algorithm>
#include <map>

namespace vrn::cmd::report {

std::vector<Group> GroupRecords(const std::vector<Json>& records, const std::function<GroupKey(const Json&)>& key,
                                const std::vector<std::string>& ranked) {
  std::vector<std::string> ids;  // in the order first seen
  std::map<std::string, Group> groups;
  for (const Json& record : records) {
    GroupKey k = key(record);
    // The first record of a group gives it its name; a later one with the same ID only adds
    // itself.
    auto [at, added] = groups.try_emplace(k.id, Group{k.name, {}});
    if (added) ids.push_back(k.id);
    at->second.records.push_back(record);
  }
  // An ID that is not listed ranks after all that are: with HIGH, MEDIUM, LOW, MEDIUM ranks 1 and
  // an unknown value 3.
  auto rank = [&](const std::string& id) {
    auto at = std::find(ranked.begin(), ranked.end(), id);
    return at == ranked.end() ? ranked.size() : static_cast<size_t>(at - ranked.begin());
  };
  auto name_of = [&](const std::string& id) -> std::string {
    const Json& name = groups.at(id).name;
    return name.is_string() ? name.get<std::string>() : "";
  };
  // Groups that compare equal keep the order in which they first appeared.
  std::map<std::string, size_t> first_seen;
  // The positions are saved before the sort moves the IDs. std::sort is not stable, so two owners
  // of the same name need them to keep their order.
  for (size_t i = 0; i < ids.size(); ++i) first_seen.emplace(ids[i], i);
  std::sort(ids.begin(), ids.end(), [&](const std::string& a, const std::string& b) {
    // This comes before the rank, so the group without a name ends last whatever `ranked` holds.
    const bool a_none = groups.at(a).name.is_null(), b_none = groups.at(b).name.is_null();
    if (a_none != b_none) return b_none;
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    if (name_of(a) != name_of(b)) return name_of(a) < name_of(b);
    return first_seen.at(a) < first_seen.at(b);
  });
  std::vector<Group> ordered;
  // Moving empties the map's groups, which is fine here as the comparisons that read them are
  // over.
  for (const auto& id : ids) ordered.push_back(std::move(groups.at(id)));
  return ordered;
}

}  // namespace vrn::cmd::report

namespace vrn::cmd::report {

Json GroupedJSON(const std::string& by, const std::vector<Group>& groups, const std::string& things) {
  Json list = Json::array();
  size_t total = 0;
  for (const Group& group : groups) {
    Json entry = Json::object();
    entry["group"] = group.name;
    entry["count"] = group.records.size();
    entry[things] = group.records;
    list.push_back(std::move(entry));
    total += group.records.size();
  }
  Json report = Json::object();
  report["by"] = by;
  report["total"] = total;
  report["groups"] = std::move(list);
  return report;
}

std::vector<ReportRow> GroupedRows(const std::vector<Group>& groups,
                                   const std::function<std::vector<Json>(const Json&)>& cells) {
  std::vector<ReportRow> rows;
  for (const Group& group : groups) {
    // Marks the group's first row, where the human forms print the name and count: a group of
    // three gives true, false, false.
    bool first = true;
    for (const Json& record : group.records) {
      ReportRow row{.cells = {group.name, group.records.size()}, .first_of_group = first};
      for (Json& cell : cells(record)) row.cells.push_back(std::move(cell));
      rows.push_back(std::move(row));
      first = false;
    }
  }
  return rows;
}

}  // namespace vrn::cmd::report
