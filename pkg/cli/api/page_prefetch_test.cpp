#include "pkg/cli/api/page_prefetch.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/cli/api/scripted_sender_for_tests.h"

namespace vrn::api {
namespace {

std::string Page(const std::string& id, bool has_next, const nlohmann::json& end_cursor) {
  nlohmann::json data = {{"node",
                          {{"risks",
                            {{"edges", {{{"node", {{"id", id}}}}}},
                             {"pageInfo", {{"hasNextPage", has_next}, {"endCursor", end_cursor}}}}}}}};
  return DataAnswer(data.dump());
}

Variables After(const std::string& cursor) { return {{"first", 1}, {"after", cursor}}; }

TEST(GuessNextCursor, ReadsTheLastPageInfoOfTheText) {
  struct Case {
    std::string body;
    std::optional<std::string> cursor;
  };
  const std::vector<Case> cases = {
      {Page("a", true, "c1"), "c1"},
      {Page("a", false, "c1"), std::nullopt},
      {Page("a", true, nullptr), std::nullopt},
      {Page("a", true, "c\"1\\"), "c\"1\\"},
      // A record's text that looks like a page's end comes before the real one.
      {Page("\"hasNextPage\":true,\"endCursor\":\"fake\"", true, "real"), "real"},
      {R"({"data":{"pageInfo":{"hasNextPage" : true, "endCursor" : "spaced"}}})", "spaced"},
      {R"({"errors":[{"message":"boom"}]})", std::nullopt},
      {R"({"data":{"pageInfo":{"hasNextPage":true,"endCursor":"cut)", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(GuessNextCursor(c.body), c.cursor) << c.body;
}

TEST(PagePrefetch, SendsWhatAPlainWalkSendsAndGivesEachPageItsAnswer) {
  ScriptedSender sender({Page("a", true, "c1"), Page("b", true, "c2"), Page("c", false, "c3")});
  std::vector<std::string> bodies;
  {
    PagePrefetch pages(sender, "query");
    for (const Variables& variables : {Variables{{"first", 1}}, After("c1"), After("c2")}) {
      auto body = pages.Fetch(variables);
      ASSERT_TRUE(body) << body.error().message();
      bodies.push_back(*body);
    }
  }
  EXPECT_EQ(sender.sent, (std::vector<Variables>{{{"first", 1}}, After("c1"), After("c2")}));
  EXPECT_EQ(bodies, (std::vector<std::string>{Page("a", true, "c1"), Page("b", true, "c2"), Page("c", false, "c3")}));
}

TEST(PagePrefetch, ThrowsAWrongGuessAwayAndAsksForThePageWanted) {
  ScriptedSender sender({Page("a", true, "c1"), Page("guessed", false, "x"), Page("wanted", false, "y")});
  Result<std::string> body = Fail("not fetched");
  {
    PagePrefetch pages(sender, "query");
    ASSERT_TRUE(pages.Fetch({{"first", 1}}));
    body = pages.Fetch(After("other"));
  }
  ASSERT_TRUE(body) << body.error().message();
  EXPECT_EQ(*body, Page("wanted", false, "y"));
  EXPECT_EQ(sender.sent, (std::vector<Variables>{{{"first", 1}}, After("c1"), After("other")}));
}

TEST(PagePrefetch, GuessesNoCursorAskedForBefore) {
  // The second page leads back to the first cursor: a walk stops there.
  ScriptedSender sender({Page("a", true, "c1"), Page("b", true, "c1")});
  {
    PagePrefetch pages(sender, "query");
    ASSERT_TRUE(pages.Fetch({{"first", 1}}));
    ASSERT_TRUE(pages.Fetch(After("c1")));
  }
  EXPECT_EQ(sender.sent.size(), 2u);
}

TEST(PagePrefetch, GivesTheSendersFailureOfAGuessedPage) {
  ScriptedSender sender({Page("a", true, "c1"), Fail("connection reset")});
  PagePrefetch pages(sender, "query");
  ASSERT_TRUE(pages.Fetch({{"first", 1}}));
  auto body = pages.Fetch(After("c1"));
  ASSERT_FALSE(body);
  EXPECT_EQ(body.error().message(), "connection reset");
}

// A sender whose answers wait until the test lets them go, to see which
// requests are made before the caller asks for them.
class HeldSender : public Sender {
 public:
  Result<std::string> DoRaw(std::string_view, const Variables& variables) override {
    std::unique_lock lock(mutex_);
    sent_.push_back(variables);
    changed_.notify_all();
    changed_.wait(lock, [&] { return released_ >= sent_.size(); });
    return variables.contains("after") ? Page("b", false, "c2") : Page("a", true, "c1");
  }
  // Waits (a minute at most) until `count` requests were sent.
  bool WaitForSent(size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::minutes(1), [&] { return sent_.size() >= count; });
  }
  void Release(size_t count) {
    std::lock_guard lock(mutex_);
    released_ = count;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Variables> sent_;
  size_t released_ = 0;
};

TEST(PagePrefetch, AsksForTheNextPageBeforeTheCallerDoes) {
  HeldSender sender;
  PagePrefetch pages(sender, "query");
  sender.Release(1);
  ASSERT_TRUE(pages.Fetch({{"first", 1}}));
  EXPECT_TRUE(sender.WaitForSent(2)) << "the page after the first was not asked for in advance";
  sender.Release(2);
  auto second = pages.Fetch(After("c1"));
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, Page("b", false, "c2"));
}

}  // namespace
}  // namespace vrn::api
