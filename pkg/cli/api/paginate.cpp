#include "pkg/cli/api/paginate.h"

#include <algorithm>
#include <utility>

#include "pkg/cli/api/envelope.h"

namespace vrn::api {

PageWalk::PageWalk(Variables variables) : variables_(std::move(variables)) {
  if (!variables_.is_object()) return;
  if (auto after = variables_.find("after"); after != variables_.end() && after->is_string()) {
    cursors_.insert(after->get<std::string>());
  }
}

PageWalk::Step PageWalk::Follow(const PageInfo& info, bool page_empty) {
  if (info.endCursor.has_value() && cursors_.contains(*info.endCursor)) return Step::kDrop;
  if (!info.hasNextPage || !info.endCursor.has_value() || page_empty) return Step::kLast;
  cursors_.insert(*info.endCursor);
  variables_["after"] = *info.endCursor;
  return Step::kNext;
}

Result<PaginatedCount> Paginate(Sender& client, std::string_view query, const Variables& variables, int64_t limit,
                                PageReader& reader) {
  if (Status sendable = CheckVariables(variables); !sendable) {
    return Fail(Wrap("cannot marshal GraphQL request", sendable.error()));
  }
  PageWalk walk(variables);
  PaginatedCount count;
  while (count.records < limit) {
    const int64_t wanted = limit - count.records;
    walk.variables()["first"] = wanted;
    Result<std::string> body = client.DoRaw(query, walk.variables());
    if (!body) return Fail(body.error());

    reader.Begin(wanted);
    auto errors = ReadEnvelope(*body, [&](json::Reader& data, const json::Token& first) { reader.ReadData(data, first); });
    if (!errors) return Fail(Wrap("cannot parse GraphQL response", errors.error()));
    if (Status answered = CheckErrors(*errors); !answered) return Fail(answered.error());
    Result<PageSummary> page = reader.End();
    if (!page) return Fail(Wrap("cannot parse response", page.error()));

    const PageWalk::Step step = walk.Follow(page->pageInfo, page->edges == 0);
    if (step == PageWalk::Step::kDrop) {
      reader.DropPage();
      break;
    }
    count.totalCount = page->totalCount;
    count.records += std::min<int64_t>(wanted, static_cast<int64_t>(page->edges));
    if (step == PageWalk::Step::kLast) break;
  }
  return count;
}

}  // namespace vrn::api
