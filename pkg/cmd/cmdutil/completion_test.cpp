#include "pkg/cmd/cmdutil/completion.h"

#include <gtest/gtest.h>

#include "pkg/cli/command/completion.h"

namespace vrn::cmdutil {
namespace {

TEST(CompletionHelpers, StoredHostsAreReadWhenAskedInNameOrder) {
  int loads = 0;
  Result<config::Config> loaded = config::Config{};
  Factory factory{iostreams::IOStreams::Test(), "", [&]() -> Result<config::Config> {
                    ++loads;
                    return loaded;
                  }};
  auto hosts = StoredHosts(factory);
  EXPECT_EQ(loads, 0);
  loaded->Hosts = {{"b.example.com", {}}, {"a.example.com", {}}};
  EXPECT_EQ(hosts(), (std::vector<std::string>{"a.example.com", "b.example.com"}));
  loaded = std::unexpected(Error("cannot parse config file: bad"));
  EXPECT_TRUE(hosts().empty());
  EXPECT_EQ(loads, 2);
}

TEST(CompletionHelpers, StoredHostsThatCannotBeOneCandidateAreLeftOut) {
  Result<config::Config> loaded = config::Config{};
  loaded->Hosts = {{"tab\there", {}}, {"two\nlines", {}}, {"esc\x1b", {}}, {"$(x) `y` 'q' *", {}}};
  Factory factory{iostreams::IOStreams::Test(), "", [&]() -> Result<config::Config> { return loaded; }};
  // A host of one's own file may hold what a shell interprets: the scripts
  // quote it.
  EXPECT_EQ(StoredHosts(factory)(), (std::vector<std::string>{"$(x) `y` 'q' *"}));
}

// An edge of a list page: {"node": {"id": ..., "name": ...}}.
Json Edge(Json id, Json name = nullptr) {
  Json node = {{"id", std::move(id)}};
  if (!name.is_null()) node["name"] = std::move(name);
  return {{"node", std::move(node)}};
}

TEST(CompletionHelpers, OnlyPlatformIDsAreOffered) {
  const std::string longest(kMaxCompletedIDBytes, 'a');
  struct Case {
    Json id;
    bool offered;
  };
  const std::vector<Case> cases = {
      {"UmlzazoxMg", true},
      {"gid://varnu/Risk/12", true},
      {"aZ09-_=+/.:", true},
      {longest, true},
      {longest + "a", false},
      {"", false},
      {"$(touch${IFS}PWNED)", false},
      {"`touch PWNED`", false},
      {"a b", false},
      {"a\nb", false},
      {"a\tb", false},
      {"'a'", false},
      {"\"a\"", false},
      {"a*", false},
      {"a;b", false},
      {"~a", false},
      {"a\\b", false},
      {"caf\u00e9", false},
      {"\x1b[2J", false},
      {12, false},
      {nullptr, false},
  };
  IDList ids;
  for (const auto& c : cases) {
    auto items = IDCandidates(Json::array({Edge(c.id)}), ids);
    EXPECT_EQ(items.size(), c.offered ? 1u : 0u) << c.id.dump();
    if (c.offered && !items.empty()) {
      EXPECT_EQ(items[0], c.id.get<std::string>());
    }
  }
}

TEST(CompletionHelpers, NamesAreOneVisibleLine) {
  const std::vector<std::pair<Json, std::string>> cases = {
      {"Customer data breach", "R1\tCustomer data breach"},
      {"first\nsecond", "R1\tfirst"},
      {"first\r\nsecond", "R1\tfirst"},
      {"\x1b]0;pwned\x07title", "R1\t^[]0;pwned^Gtitle"},
      {"a\u009bb", "R1\taM-^[b"},
      {nullptr, "R1"},
      {42, "R1"},
  };
  IDList ids;
  for (const auto& [name, item] : cases) {
    EXPECT_EQ(IDCandidates(Json::array({Edge("R1", name)}), ids), std::vector<std::string>{item}) << name.dump();
  }
}

TEST(CompletionHelpers, AtMostTheRecordsAskedFor) {
  Json edges = Json::array();
  for (size_t i = 0; i < kCompletedIDs + 5; ++i) edges.push_back(Edge("R" + std::to_string(i)));
  auto items = IDCandidates(edges, IDList{});
  ASSERT_EQ(items.size(), kCompletedIDs);
  EXPECT_EQ(items.back(), "R" + std::to_string(kCompletedIDs - 1));
  // Records left out still count: the answer is read no further.
  edges[0] = Edge("$(bad)");
  EXPECT_EQ(IDCandidates(edges, IDList{}).size(), kCompletedIDs - 1);
  // An ID found along the declared path; an answer without edges offers nothing.
  IDList nested{.id = {"profile", "id"}, .name = {"profile", "name"}};
  Json edge = {{"node", {{"profile", {{"id", "P1"}, {"name", "Ann"}}}}}};
  EXPECT_EQ(IDCandidates(Json::array({edge}), nested), std::vector<std::string>{"P1\tAnn"});
  EXPECT_TRUE(IDCandidates(Json::object(), IDList{}).empty());
}

}  // namespace
}  // namespace vrn::cmdutil
