#pragma once

// Walking one list of a package page by page into its spool, and what the
// walk saw on the way: the newest time of any record (the package's "as
// of") and, for a redacted package, the e-mail addresses.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pkg/cli/api/sender.h"
#include "pkg/cli/error/error.h"
#include "pkg/cli/text/rfc3339.h"
#include "pkg/cmd/evidence/documents.h"
#include "pkg/cmd/evidence/record_spool.h"

namespace vrn::cmd::evidence {

// The newest of the times offered, as written.
struct Newest {
  bool any = false;
  text::Timestamp time = {};
  std::string text;
  void Offer(const text::Timestamp& candidate, const std::string& candidate_text);
  void Offer(const Newest& other) {
    if (other.any) Offer(other.time, other.text);
  }
};

// The records a package holds for one type.
struct Collected {
  Collected(std::string type, const cmdutil::RecordShape& record, RecordSpool spool);

  std::string type;
  const cmdutil::RecordShape* record;
  RecordSpool spool;
  int created_cell, updated_cell;  // -1 when the type has no such field
  std::vector<std::string> ids;    // when the walk keeps them: the parents of a child list
  std::set<std::string> addresses;
  Newest newest;

  // Takes the record's times and addresses into account.
  void See(const std::string& json, const std::vector<std::string>& cells, bool collect_addresses);
};

// The period of the audit log: entries from the start of `from` up to (not
// including) `until`, in Unix seconds; none given, no bound.
struct Period {
  std::optional<int64_t> from, until;
};

struct WalkOptions {
  std::optional<Period> period;  // the audit log's walk: newest first, stopping at the period's start
  bool keep_ids = false;
  bool collect_addresses = false;
  // The next page asked for while a page is read: for the longest walk,
  // whose waits for the platform add up. A walk that stops early (at the
  // period's start) has asked for one page more, which is thrown away.
  bool ask_ahead = false;
  // Set by another walk that failed: this one ends after its current page.
  const std::atomic<bool>* cancelled = nullptr;
  // Called after each page with the records kept so far.
  std::function<void(size_t)> on_page;
  // Called with each page taken: its records' JSON texts, each after
  // ",\n  ", as a list's elements are laid out (the OSCAL documents are
  // made from them).
  std::function<void(std::string page)> on_records;
};

inline constexpr int64_t kPageSize = 100;

// Every record of the list under `parent_id` into `into`.
Status WalkList(api::Sender& client, const EvidenceList& list, const std::string& parent_id, Collected& into,
                const WalkOptions& options);

// The cell of a field path among the list's field paths, or -1.
int CellIndex(const cmdutil::RecordShape& shape, std::string_view path);

}  // namespace vrn::cmd::evidence
