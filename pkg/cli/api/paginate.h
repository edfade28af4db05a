#pragma once

// Fetching a paginated GraphQL list up to a number of records. The query
// declares `$first: Int` and `$after: CursorKey` and passes them to its
// connection field; Paginate sets them page by page in its own copy of the
// variables, asking each time only for the records still wanted.

#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "pkg/cli/api/connection.h"
#include "pkg/cli/api/request.h"
#include "pkg/cli/api/sender.h"
#include "pkg/cli/error/error.h"
#include "pkg/cli/json/exception_text.h"

namespace vrn::api {

template <class T>
struct PaginatedList {
  std::vector<T> nodes;    // in the order received; never more than the limit
  int64_t totalCount = 0;  // of the last page fetched
};

// The rules that end a list, shared by every loop over pages. A page whose
// end cursor is the one it was asked to continue from is dropped: the server
// has not moved on, so it can only hold records already taken, and asking
// again would give the same page for ever.
inline bool RepeatsCursor(const PageInfo& info, const Variables& page_variables) {
  if (!info.endCursor.has_value() || !page_variables.is_object()) return false;
  const auto after = page_variables.find("after");
  return after != page_variables.end() && *after == *info.endCursor;
}

// The list ends after a page without a next page, without an end cursor or
// without any edges (a server that keeps reporting a next page while giving
// nothing would otherwise be asked again without end).
inline bool IsLastPage(const PageInfo& info, bool page_empty) {
  return !info.hasNextPage || !info.endCursor.has_value() || page_empty;
}

// The record type of the connection that an extraction function gives.
template <class Extract>
using ExtractedNode = typename std::invoke_result_t<Extract&, std::string_view>::value_type::Node;

// Sends `query` until `limit` records are collected or the list ends, and
// gives the nodes with the last page's totalCount. A page holding more
// records than asked for gives only those still wanted. `extract` turns one
// page's `data` text into Result<Connection<T>>; its failures, and nlohmann
// exceptions it lets escape, come back as "cannot parse response: %w".
// Errors of the sender come back unchanged, and nothing collected is kept.
// The list ends after a page without a next page, without an end cursor or
// without any edges, and before a page whose end cursor is the one it was
// asked to continue from (the server could otherwise be asked again and
// again, for the same records). A limit of zero or less sends nothing and
// gives an empty list.
template <class Extract>
Result<PaginatedList<ExtractedNode<Extract>>> Paginate(Sender& client, std::string_view query,
                                                       const Variables& variables, int64_t limit,
                                                       Extract&& extract) {
  using T = ExtractedNode<Extract>;
  if (Status sendable = CheckVariables(variables); !sendable) {
    return Fail(Wrap("cannot marshal GraphQL request", sendable.error()));
  }
  Variables page_variables = variables.is_null() ? Variables::object() : variables;
  PaginatedList<T> list;
  while (static_cast<int64_t>(list.nodes.size()) < limit) {
    page_variables["first"] = limit - static_cast<int64_t>(list.nodes.size());
    Result<std::string> data = client.Do(query, page_variables);
    if (!data) return Fail(data.error());

    Result<Connection<T>> page;
    try {
      page = extract(std::string_view(*data));
    } catch (const nlohmann::json::exception& e) {
      page = Fail(Error(json::ExceptionText(e)));
    }
    if (!page) return Fail(Wrap("cannot parse response", page.error()));

    const PageInfo& info = page->pageInfo;
    if (RepeatsCursor(info, page_variables)) break;

    list.totalCount = page->totalCount;
    for (Edge<T>& edge : page->edges) {
      if (static_cast<int64_t>(list.nodes.size()) == limit) break;
      list.nodes.push_back(std::move(edge.node));
    }
    if (IsLastPage(info, page->edges.empty())) break;
    page_variables["after"] = *info.endCursor;
  }
  return list;
}

}  // namespace vrn::api
