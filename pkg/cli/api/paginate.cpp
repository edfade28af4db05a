#include "pkg/cli/api/paginate.h"

#include <algorithm>

#include "pkg/cli/api/envelope.h"

namespace vrn::api {

Result<PaginatedCount> Paginate(Sender& client, std::string_view query, const Variables& variables, int64_t limit,
                                PageReader& reader) {
  if (Status sendable = CheckVariables(variables); !sendable) {
    return Fail(Wrap("cannot marshal GraphQL request", sendable.error()));
  }
  Variables page_variables = variables.is_null() ? Variables::object() : variables;
  PaginatedCount count;
  while (count.records < limit) {
    const int64_t wanted = limit - count.records;
    page_variables["first"] = wanted;
    Result<std::string> body = client.DoRaw(query, page_variables);
    if (!body) return Fail(body.error());

    reader.Begin(wanted);
    auto errors = ReadEnvelope(*body, [&](json::Reader& data, const json::Token& first) { reader.ReadData(data, first); });
    if (!errors) return Fail(Wrap("cannot parse GraphQL response", errors.error()));
    if (Status answered = CheckErrors(*errors); !answered) return Fail(answered.error());
    Result<PageSummary> page = reader.End();
    if (!page) return Fail(Wrap("cannot parse response", page.error()));

    const PageInfo& info = page->pageInfo;
    if (RepeatsCursor(info, page_variables)) {
      reader.DropPage();
      break;
    }
    count.totalCount = page->totalCount;
    count.records += std::min<int64_t>(wanted, static_cast<int64_t>(page->edges));
    if (IsLastPage(info, page->edges == 0)) break;
    page_variables["after"] = *info.endCursor;
  }
  return count;
}

}  // namespace vrn::api
