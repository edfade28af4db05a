#include "pkg/cmd/auditlog/follow.h"

#include <signal.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <unordered_set>

#include <fmt/format.h>

#include "pkg/cli/json/writer.h"
#include "pkg/cli/style/style.h"
#include "pkg/cli/style/width.h"
#include "pkg/cli/text/duration.h"
#include "pkg/cli/text/quote.h"
#include "pkg/cmd/cmdutil/complete_list.h"

namespace vrn::cmd::auditlog {
namespace {

using cmdutil::Json;
using std::chrono::nanoseconds;

// The newest page a poll reads: the most the platform gives at once.
constexpr size_t kPollPage = 100;
constexpr nanoseconds kLongestPause = std::chrono::minutes(5);

// While it lives, SIGINT is held pending instead of ending the process, so
// that Ctrl+C ends the follow between two polls, cleanly, and never in the
// middle of a request or a printed line.
class InterruptHeld {
 public:
  InterruptHeld() {
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    pthread_sigmask(SIG_BLOCK, &interrupt, &previous_);
  }
  ~InterruptHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  InterruptHeld(const InterruptHeld&) = delete;
  InterruptHeld& operator=(const InterruptHeld&) = delete;

  // Waits out the pause; true when SIGINT came first (or was pending).
  bool Interrupted(nanoseconds pause) const {
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    const auto deadline = std::chrono::steady_clock::now() + pause;
    for (;;) {
      const nanoseconds left = std::max(nanoseconds(0), deadline - std::chrono::steady_clock::now());
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
      const timespec wait{.tv_sec = static_cast<time_t>(seconds.count()),
                          .tv_nsec = static_cast<long>((left - seconds).count())};
      if (sigtimedwait(&interrupt, nullptr, &wait) == SIGINT) return true;
      if (errno != EINTR) return false;  // the pause is over
    }
  }

 private:
  sigset_t previous_;
};

// "500ms", "10s", "1m20s": the pause as the message tells it.
std::string PauseText(nanoseconds pause) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(pause).count();
  if (ms < 1000) return fmt::format("{}ms", ms);
  if (ms < 60'000) return fmt::format("{:g}s", static_cast<double>(ms) / 1000);
  return fmt::format("{}m{}s", ms / 60'000, (ms % 60'000) / 1000);
}

// Table rows one a line, under one header: a followed log has no end, so
// no frame can be drawn around it. Columns are as wide as the header and
// the first entries; a wider cell later widens its own row only.
class Rows {
 public:
  Rows(const cmdutil::ListDefinition& definition, std::ostream& out) : definition_(definition), out_(out) {}

  void Begin(const std::vector<Json>& first_entries) {
    for (const auto& column : definition_.columns) widths_.push_back(style::DisplayWidth(column.header));
    for (const Json& entry : first_entries) {
      auto cells = Cells(entry);
      for (size_t c = 0; c < cells.size(); ++c) widths_[c] = std::max(widths_[c], style::DisplayWidth(cells[c]));
    }
    std::vector<std::string> headers;
    for (const auto& column : definition_.columns) headers.push_back(column.header);
    Write(headers, style::Style().Bold());
  }

  void Print(const Json& entry) { Write(Cells(entry), style::Style()); }

 private:
  std::vector<std::string> Cells(const Json& entry) const {
    std::vector<std::string> cells;
    for (const auto& column : definition_.columns) {
      const Json& value = entry[column.field];
      cells.push_back(column.cell ? column.cell(json::Write(value).value_or("null")) : cmdutil::CellText(value));
    }
    return cells;
  }

  void Write(const std::vector<std::string>& cells, const style::Style& look) {
    std::string line;
    for (size_t c = 0; c < cells.size(); ++c) {
      const bool last = c + 1 == cells.size();
      line += look.Render(cells[c]);
      if (!last) line += std::string(std::max(0, widths_[c] - style::DisplayWidth(cells[c])) + 2, ' ');
    }
    out_ << line << "\n";
  }

  const cmdutil::ListDefinition& definition_;
  std::ostream& out_;
  std::vector<int> widths_;
};

}  // namespace

Result<nanoseconds> ParseInterval(std::string_view text) {
  auto pause = text::ParseDuration(text);
  if (!pause) return Fail(Wrap("invalid duration for --interval", pause.error()));
  if (*pause <= nanoseconds(0)) {
    return Fail("invalid duration for --interval: {} is not more than zero", text::Quote(text));
  }
  return *pause;
}

nanoseconds RetryPause(nanoseconds interval, int failures) {
  const nanoseconds longest = std::max(interval, kLongestPause);
  nanoseconds pause = interval;
  for (int i = 0; i < failures && pause < longest; ++i) pause *= 2;
  return std::min(pause, longest);
}

Status Follow(cmdutil::Factory& factory, cmdutil::Session& session, const cmdutil::ListDefinition& definition,
              const cmdutil::ListFlags& flags, const std::string& organization, const Json& filter,
              nanoseconds interval) {
  const InterruptHeld interrupt;
  const cmdutil::ConnectionList entries = {.document = definition.document,
                                           .parent_type = definition.parent_type,
                                           .parent_thing = definition.parent_thing,
                                           .connection = definition.connection,
                                           .record = definition.record};
  api::Variables variables = {{"orderBy", {{"field", "CREATED_AT"}, {"direction", "DESC"}}}};
  if (!filter.is_null()) variables["filter"] = filter;
  auto newest = [&](size_t count) {
    return cmdutil::FetchAll(*session.client, entries, organization, variables, nullptr, count);
  };

  auto& out = factory.IOStreams->Out();
  const bool json_lines = flags.output->IsJSON();
  Rows rows(definition, out);
  std::unordered_set<std::string> printed;
  auto print = [&](std::vector<Json> page, size_t at_most) {
    // The page is newest first; what is new goes out oldest first.
    std::vector<const Json*> fresh;
    for (const Json& entry : page) {
      if (fresh.size() == at_most) break;
      if (printed.insert(entry["id"].get<std::string>()).second) fresh.push_back(&entry);
    }
    for (auto it = fresh.rbegin(); it != fresh.rend(); ++it) {
      if (json_lines) {
        out << json::Write(**it).value_or("null") << "\n";
      } else {
        rows.Print(**it);
      }
    }
    out.flush();
  };

  // The first page is as long as a poll's at least, so that an entry
  // older than the first ones shown is never taken for a new one.
  const size_t limit = static_cast<size_t>(std::max<int64_t>(flags.limit, 0));
  auto first = newest(std::max(limit, kPollPage));
  if (!first) return Fail(first.error());
  if (!json_lines) {
    std::vector<Json> shown(first->begin(), first->begin() + static_cast<ptrdiff_t>(std::min(limit, first->size())));
    rows.Begin(shown);
  }
  print(*first, limit);
  for (const Json& entry : *first) printed.insert(entry["id"].get<std::string>());

  int failures = 0;
  while (!interrupt.Interrupted(RetryPause(interval, failures))) {
    auto page = newest(kPollPage);
    if (!page) {
      ++failures;
      factory.IOStreams->ErrOut() << fmt::format("cannot read the audit log: {}; trying again in {}\n",
                                                 page.error().message(), PauseText(RetryPause(interval, failures)));
      factory.IOStreams->ErrOut().flush();
      continue;
    }
    failures = 0;
    print(std::move(*page), kPollPage);
  }
  return {};
}

}  // namespace vrn::cmd::auditlog
