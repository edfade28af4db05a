/*
 * Walks a parent's list page by page and gathers its records into a Collected. Each body, fetched
 * directly or through the prefetcher, goes to ReadListPage, whose sink filters by period, notes
 * times and addresses, and adds the record to the spool. After the page is read, the walk's step
 * decides whether to keep it, drop it or stop. Cancellation and failures end the walk with an
 * error.
 */
#include "pkg/cmd/evidence/list_walk.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "pkg/cli/api/page_prefetch.h"
#include "pkg/cli/api/paginate.h"
#include "pkg/cmd/cmdutil/document_read.h"
#include "pkg/cmd/cmdutil/record_decoder.h"
#include "pkg/cmd/evidence/list_page.h"
#include "pkg/cmd/evidence/redaction.h"

namespace vrn::cmd::evidence {
namespace {

// The text of a JSON string cell, or empty for any other value.
std::string CellString(const std::string& cell) {
  // Null, numbers, lists and an absent value's empty cell all stop here. Without a backslash,
  // stripping the quotes is enough: "abc" has size 5, and substr(1, 3) gives abc. Only escaped
  // text pays for a parse.
  if (cell.size() < 2 || cell.front() != '"') return {};
  if (cell.find('\\') == std::string::npos) return cell.substr(1, cell.size() - 2);
  try {
    return nlohmann::json::parse(cell).get<std::string>();
  } catch (const nlohmann::json::exception&) {
    return {};
  }
}

}  // namespace

void Newest::Offer(const text::Timestamp& candidate, const std::string& candidate_text) {
  // Nanoseconds decide only when the seconds are equal: 100 s and 7 ns beats 100 s and 5 ns. An
  // equal time does not replace the one held, so the first text seen stays.
  const bool later = candidate.unix_seconds != time.unix_seconds ? candidate.unix_seconds > time.unix_seconds
                                                                 : candidate.nanoseconds > time.nanoseconds;
  if (any && !later) return;
  any = true;
  time = candidate;
  text = candidate_text;
}

// Keeps a pointer to the record shape, which must outlive this object. Inside the initialisers,
// record means the parameter, not the member.
Collected::Collected(std::string type, const cmdutil::RecordShape& record, RecordSpool spool)
    : type(std::move(type)),
      record(&record),
      spool(std::move(spool)),
      created_cell(CellIndex(record, "createdAt")),
      updated_cell(CellIndex(record, "updatedAt")) {}

// The position in FieldPaths order, which is also the order of the cells because the decoder is
// built with the same paths; -1 when the shape has no such field.
int CellIndex(const cmdutil::RecordShape& shape, std::string_view path) {
  const std::vector<std::string> paths = cmdutil::FieldPaths(shape);
  auto it = std::find(paths.begin(), paths.end(), path);
  return it == paths.end() ? -1 : static_cast<int>(it - paths.begin());
}

// The cells must come from the shape this object was built with, as the stored indexes point into
// them. A time that is null or cannot be parsed is passed over.
void Collected::See(const std::string& json, const std::vector<std::string>& cells, bool collect_addresses) {
  for (int index : {created_cell, updated_cell}) {
    if (index < 0) continue;
    const std::string time = CellString(cells[static_cast<size_t>(index)]);
    auto parsed = text::ParseRFC3339(time);
    if (parsed) newest.Offer(*parsed, time);
  }
  if (collect_addresses) CollectAddresses(json, addresses);
}

Status WalkList(api::Sender& client, const EvidenceList& list, const std::string& parent_id, Collected& into,
                const WalkOptions& options) {
  const std::vector<std::string> paths = cmdutil::FieldPaths(list.record);
  cmdutil::RecordDecoder decoder(list.record, 2, 1, paths);
  // The index is used unchecked, so the list's record must have an id, and a createdAt too when a
  // period is given.
  const size_t id_cell = static_cast<size_t>(CellIndex(list.record, "id"));
  const int created_cell = CellIndex(list.record, "createdAt");

  api::Variables variables = {{"id", parent_id}, {"first", kPageSize}};
  // Newest first is what allows an early stop: after one entry older than the period, all that
  // follow are older too.
  if (options.period) variables["orderBy"] = {{"field", "CREATED_AT"}, {"direction", "DESC"}};
  api::PageWalk walk(std::move(variables));
  bool before_period = false;
  std::string page_records;
  const RecordSink sink = [&](const std::string& json, const std::vector<std::string>& cells) -> Status {
    if (options.period && !before_period) {
      auto created = text::ParseRFC3339(CellString(cells[static_cast<size_t>(created_cell)]));
      if (!created) return Fail("cannot read the time of audit log entry {}", CellString(cells[id_cell]));
      // The period includes from and excludes until: with 100 and 200, an entry at 200 is skipped,
      // 199 and 100 are kept, and 99 ends the period for this and later pages.
      if (options.period->from && created->unix_seconds < *options.period->from) before_period = true;
      if (before_period || (options.period->until && created->unix_seconds >= *options.period->until)) return {};
    } else if (before_period) {
      return {};
    }
    const std::string id = CellString(cells[id_cell]);
    into.See(json, cells, options.collect_addresses);
    if (options.keep_ids) into.ids.push_back(id);
    // Every record is preceded by its separator, so a page's text starts with a comma and the
    // receiver must allow for that at the start of a list.
    if (options.on_records) (page_records += ",\n  ") += json;
    return into.spool.Add(id, json, cells);
  };
  std::optional<api::PagePrefetch> ahead;
  if (options.ask_ahead) ahead.emplace(client, std::string(list.document));
  for (;;) {
    if (options.cancelled != nullptr && options.cancelled->load()) return Fail("cancelled");
    // Records reach the spool before the page info can be judged, so these marks let a dropped
    // page be undone.
    const size_t kept_before = into.spool.size();
    const size_t ids_before = into.ids.size();
    page_records.clear();
    Result<std::string> body = ahead ? ahead->Fetch(walk.variables()) : client.DoRaw(list.document, walk.variables());
    if (!body) return Fail(body.error());
    Result<ListPage> page = ReadListPage(*body, list, parent_id, decoder, sink);
    if (!page) return Fail(page.error());
    // Emptiness goes by edges received, not records kept, so a page wholly outside the period does
    // not pass for an empty one.
    const api::PageWalk::Step step = walk.Follow(page->pageInfo, page->edges == 0);
    if (step == api::PageWalk::Step::kDrop) {
      into.spool.Truncate(kept_before);
      into.ids.resize(ids_before);
      return {};
    }
    // Called only after the drop test, so a dropped page is not reported.
    if (options.on_page) options.on_page(into.spool.size());
    if (options.on_records) options.on_records(std::exchange(page_records, {}));
    if (step == api::PageWalk::Step::kLast || before_period) return {};
  }
}

}  // namespace vrn::cmd::evidence
