#pragma once

// Fetching a paginated GraphQL list up to a number of records. The query
// declares `$first: Int` and `$after: CursorKey` and passes them to its
// connection field; Paginate sets them page by page in its own copy of the
// variables, asking each time only for the records still wanted.

#include <cstdint>
#include <string_view>

#include "pkg/cli/api/connection.h"
#include "pkg/cli/api/request.h"
#include "pkg/cli/api/sender.h"
#include "pkg/cli/error/error.h"
#include "pkg/cli/json/reader.h"

namespace vrn::api {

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

// What a page held, as its reader saw it.
struct PageSummary {
  int64_t totalCount = 0;
  size_t edges = 0;  // every edge of the page, kept or not
  PageInfo pageInfo;
};

// Reads the pages of one list, each in the same pass as its envelope, and
// keeps their records wherever the list goes (the text to print, a table).
class PageReader {
 public:
  virtual ~PageReader() = default;
  // A page begins, of which at most `wanted` records are to be kept.
  virtual void Begin(int64_t wanted) = 0;
  // Reads the `data` value of the answer (see api::DataReader); a second
  // `data` member replaces what the first gave.
  virtual void ReadData(json::Reader& reader, const json::Token& first) = 0;
  // What the page held once the whole answer is read (no call to ReadData:
  // the answer had no `data`), or why its data cannot be read.
  virtual Result<PageSummary> End() = 0;
  // Forgets the records kept of the page just read.
  virtual void DropPage() = 0;
};

// How far a list came.
struct PaginatedCount {
  int64_t records = 0;     // kept; never more than the limit
  int64_t totalCount = 0;  // of the last page read
};

// Sends `query` until `limit` records are kept or the list ends. Each answer
// is read in one pass: a body that is not a GraphQL answer fails as "cannot
// parse GraphQL response: %w", one that carries errors as "GraphQL error:
// ...", and a reader's failure as "cannot parse response: %w"; errors of the
// sender come back unchanged. The list ends after a page without a next
// page, without an end cursor or without any edges, and before a page whose
// end cursor is the one it was asked to continue from (that page's records
// are dropped: the server could otherwise be asked again and again, for the
// same records). A limit of zero or less sends nothing.
Result<PaginatedCount> Paginate(Sender& client, std::string_view query, const Variables& variables, int64_t limit,
                                PageReader& reader);

}  // namespace vrn::api
