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

TEST(CompletionHelpers, FlagValuesReachTheProtocol) {
  command::Command root;
  root.Use = "vrn";
  std::string format, kind;
  root.PersistentFlags().String(&format, "format", 0, "", "Format");
  auto list = std::make_unique<command::Command>();
  list->Use = "list";
  list->Run = [](command::Command&, const command::Args&) -> Status { return {}; };
  list->Flags().String(&kind, "kind", 0, "", "Kind");
  command::Command& added = root.AddCommand(std::move(list));
  CompleteFlagValues(added, "kind", {"OBSERVATION\tAn observation", "EXCEPTION"});
  CompleteFlagValues(added, "format", {"plain"});  // inherited from the root

  auto kinds = command::Complete(root, {"list", "--kind", "O"});
  EXPECT_EQ(kinds.candidates, (std::vector<command::Candidate>{{"OBSERVATION", "An observation"}}));
  auto formats = command::Complete(root, {"list", "--format", ""});
  EXPECT_EQ(formats.candidates, (std::vector<command::Candidate>{{"plain", ""}}));
}

}  // namespace
}  // namespace vrn::cmdutil
