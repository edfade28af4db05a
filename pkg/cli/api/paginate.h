#pragma once

// Fetching a paginated GraphQL list up to a number of records. The query
// declares `$first: Int` and `$after: CursorKey` and passes them to its
// connection field; Paginate sets them page by page in its own copy of the
// variables, asking each time only for the records still wanted.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "pkg/cli/api/connection.h"
#include "pkg/cli/api/request.h"
#include "pkg/cli/api/sender.h"
#include "pkg/cli/error/error.h"
#include "pkg/cli/json/reader.h"

namespace vrn::api {

// One walk over the pages of a list: the variables of each request and the
// rules that end the walk, shared by every loop over pages.
class PageWalk {
 public:
  // The first page is asked for with the caller's variables (null for none),
  // from their `after` when they name one.
  explicit PageWalk(Variables variables);

  // The variables of the next request, which the caller may add to.
  Variables& variables() { return variables_; }

  enum class Step {
    kDrop,  // the page is not taken, and the walk ends before it
    kLast,  // the page is taken, and the walk ends with it
    kNext,  // the page is taken, and variables() now continue after it
  };

  // Where the page just read leads. A page whose end cursor is one the walk
  // has continued from already leads back to pages it has given (the same
  // cursor again, or A, B, A): its records are taken already, and following
  // it would go round for ever, so it is dropped. The walk ends after a page
  // without a next page, without an end cursor or without any items (a
  // server that keeps reporting a next page while giving nothing would
  // otherwise be asked again without end).
  Step Follow(const PageInfo& info, bool page_empty);

 private:
  Variables variables_;
  std::set<std::string, std::less<>> cursors_;  // every `after` sent
};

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
// parse GraphQL response: <cause>", one that carries errors as "GraphQL error:
// ...", and a reader's failure as "cannot parse response: <cause>"; errors of the
// sender come back unchanged. The list ends as PageWalk says: after a page
// without a next page, without an end cursor or without any edges, and
// before a page whose end cursor the walk has continued from already (that
// page's records are dropped). A limit of zero or less sends nothing.
Result<PaginatedCount> Paginate(Sender& client, std::string_view query, const Variables& variables, int64_t limit,
                                PageReader& reader);

}  // namespace vrn::api
