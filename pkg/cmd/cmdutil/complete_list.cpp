/*
 * Walks a connection under one node page by page and declares the fields that walk reads. FetchAll
 * checks the node before it decodes the connection, then lets the PageWalk decide whether a page
 * is used and whether another follows. A failed page returns its error and discards the records
 * gathered so far. The reads declared for the command and the shape decoded here name the same
 * fields, so they must change together.
 */
#include "pkg/cmd/cmdutil/complete_list.h"

#include <algorithm>
#include <utility>

#include "pkg/cli/api/paginate.h"
#include "pkg/cli/text/visible.h"
#include "pkg/cmd/cmdutil/document_read.h"

namespace vrn::cmdutil {
namespace {

// The most records a page may hold on the platform: the fewest requests.
constexpr size_t kPage = 100;

}  // namespace

void AddConnectionReads(command::Command& command, const ConnectionList& list) {
  const std::vector<std::string> connection = {"node", "... on " + list.parent_type, list.connection};
  AddRead(command, list.document, {"node"}, {Text("__typename")});
  AddRead(command, list.document, connection,
          {Record("pageInfo", {Bool("hasNextPage"), NullableText("endCursor")})});
  std::vector<std::string> nodes = connection;
  nodes.insert(nodes.end(), {"edges", "node"});
  AddRead(command, list.document, std::move(nodes), list.record);
}

Result<std::vector<Json>> FetchAll(api::Sender& client, const ConnectionList& list, const std::string& parent_id,
                                   api::Variables variables, const std::function<bool(const Json&)>& more, size_t max_records) {
  variables["id"] = parent_id;
  api::PageWalk walk(std::move(variables));
  std::vector<Json> records;
  for (;;) {
    // With max_records 250 the pages ask for 100, 100 and 50. The subtraction cannot wrap below
    // zero: the loop returns as soon as the size reaches a nonzero max_records.
    const size_t wanted = max_records == 0 ? kPage : std::min<size_t>(kPage, max_records - records.size());
    walk.variables()["first"] = wanted;
    auto data = client.Do(list.document, walk.variables());
    if (!data) return Fail(data.error());
    auto answer = ParseData(*data);
    if (!answer) return Fail(Wrap("cannot parse response", answer.error()));
    auto node = MemberAt(*answer, {"node"});
    if (!node) return Fail(Wrap("cannot parse response", node.error()));
    if (node->is_null()) {
      return Fail("cannot parse response: {} {} not found", list.parent_thing, text::Visible(parent_id));
    }
    auto type = MemberAt(*node, {"__typename"});
    // A missing or non-string `__typename` becomes the empty string and is reported as a type
    // mismatch.
    const std::string type_name = type && type->is_string() ? type->get<std::string>() : "";
    if (type_name != list.parent_type) {
      return Fail("cannot parse response: expected {} node, got {}", list.parent_type, text::Visible(type_name));
    }
    auto connection = DecodeRecordAt(
        *data, {"node", list.connection},
        {RecordList("edges", {Record("node", list.record)}),
         Record("pageInfo", {Bool("hasNextPage"), NullableText("endCursor")})});
    if (!connection) return Fail(Wrap("cannot parse response", connection.error()));
    if (connection->is_null()) return Fail("cannot parse response: the response holds no {}", list.connection);
    const Json& edges = (*connection)["edges"];
    api::PageInfo info;
    info.hasNextPage = (*connection)["pageInfo"]["hasNextPage"].get<bool>();
    if (const Json& cursor = (*connection)["pageInfo"]["endCursor"]; cursor.is_string()) {
      info.endCursor = cursor.get<std::string>();
    }
    // Edges that are no array count as an empty page, which Follow is told about.
    const size_t edge_count = edges.is_array() ? edges.size() : 0;
    const auto step = walk.Follow(info, edge_count == 0);
    // kDrop ends the walk before this page's records are added; kLast, tested below, ends it
    // after.
    if (step == api::PageWalk::Step::kDrop) break;
    for (size_t i = 0; i < edge_count; ++i) {
      const Json& record = edges[i]["node"];
      if (more && !more(record)) return records;
      records.push_back(record);
      // With max_records 0 this is never true, since at least one record has just been added.
      if (records.size() == max_records) return records;
    }
    if (step == api::PageWalk::Step::kLast) break;
  }
  return records;
}

}  // namespace vrn::cmdutil
