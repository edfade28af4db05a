#pragma once

// Walking one list's pages with the next page already asked for. As soon as
// an answer comes, its end cursor is looked up in the text and the page
// after it is requested on a thread of its own, while the caller reads the
// answer: the platform's time and the reading overlap instead of adding up.
//
// The guess is only a guess: the caller asks for each page with the
// variables it would send anyway (from its PageWalk), and an answer to other
// variables is thrown away and the page asked for again. So a guess can cost
// a request, never a wrong page.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "pkg/cli/api/sender.h"
#include "pkg/cli/error/error.h"

namespace vrn::api {

class PagePrefetch {
 public:
  // The client is used only by the prefetch's own thread from now on, until
  // the prefetch goes.
  PagePrefetch(Sender& client, std::string query);
  PagePrefetch(const PagePrefetch&) = delete;
  PagePrefetch& operator=(const PagePrefetch&) = delete;
  // Waits for a request in flight: the client is the caller's again after.
  ~PagePrefetch();

  // The answer to the query with `variables`, as Sender::DoRaw gives it.
  Result<std::string> Fetch(const Variables& variables);

 private:
  void Run();
  // The variables of the page after the answer, when it tells of one with
  // an end cursor not sent before.
  std::optional<Variables> Guess(const Variables& variables, std::string_view body);

  Sender& client_;
  const std::string query_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Variables> asked_;      // the request to send next
  std::optional<Variables> in_flight_;  // the request under way
  struct Answer {
    Variables variables;
    Result<std::string> body;
    bool guessed_from = false;  // the page after it is asked for already
  };
  std::optional<Answer> answer_;          // the last answer, until the caller takes it
  std::optional<Variables> waiting_for_;  // what the caller waits for
  bool stopping_ = false;
  std::set<std::string, std::less<>> cursors_;  // every `after` asked for
  std::thread thread_;
};

// The end cursor an answer gives when it also says there is a next page,
// found in its text without reading it: the last "endCursor" and
// "hasNextPage" members, which the page's pageInfo holds after its records.
std::optional<std::string> GuessNextCursor(std::string_view body);

}  // namespace vrn::api
