#pragma once

// What `vrn api --paginate` reads from a query and from each of its pages.

#include <string_view>

#include "pkg/cli/api/connection.h"
#include "pkg/cli/error/error.h"

namespace vrn::cmd::api {

// Whether the GraphQL document declares the variable `$name`: the name
// followed by ":" (blanks, commas and comments allowed between), which only a
// variable definition can be. Text inside strings and comments does not
// count. Any operation of the document counts, not only the one that runs.
bool DeclaresVariable(std::string_view query, std::string_view name);

// The connection of one page: the one object in the answer's `data` that
// holds `pageInfo`, which must select `hasNextPage` and `endCursor`.
struct Page {
  vrn::api::PageInfo info;
  bool empty = false;  // its `edges` are selected and there are none
};

// Reads the page from the answer's `data` text (valid JSON, or empty when
// the answer has none).
Result<Page> FindPage(std::string_view data);

}  // namespace vrn::cmd::api
