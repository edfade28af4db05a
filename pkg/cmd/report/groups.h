#pragma once

// The groups of a report's --by: the records of each value together, with
// their count, in an order that reads well at a review.

#include <functional>
#include <string>
#include <vector>

#include "pkg/cmd/cmdutil/record.h"
#include "pkg/cmd/report/report_output.h"

namespace vrn::cmd::report {

using cmdutil::Json;

struct GroupKey {
  std::string id;  // what makes records one group: an owner's ID, a status
  Json name;       // the group's name in JSON: "Priya Shah", "OPEN", null for none
};

struct Group {
  Json name;
  std::vector<Json> records;  // in the order they came
};

// The groups, first those whose IDs `ranked` lists (an enumeration's own
// order), then the others by name, then the one named null (no owner).
std::vector<Group> GroupRecords(const std::vector<Json>& records, const std::function<GroupKey(const Json&)>& key,
                                const std::vector<std::string>& ranked = {});

}  // namespace vrn::cmd::report

namespace vrn::cmd::report {

// The JSON of a grouped report: {"by", "total", "groups": [{"group",
// "count", <things>: [...]}]}.
Json GroupedJSON(const std::string& by, const std::vector<Group>& groups, const std::string& things);

// The rows of a grouped report: the group's name and count before each
// record's own cells.
std::vector<ReportRow> GroupedRows(const std::vector<Group>& groups,
                                   const std::function<std::vector<Json>(const Json&)>& cells);

}  // namespace vrn::cmd::report
