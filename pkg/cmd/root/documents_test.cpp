// Every document vrn sends selects every field the command reads from its
// answer: a field dropped from a document fails here, not in front of a user.
// And every field a list or view reads is one its record type declares.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "pkg/cmd/cmdutil/factory_for_tests.h"
#include "pkg/cmd/cmdutil/selection_for_tests.h"
#include "pkg/cmd/root/root.h"

namespace vrn::cmd::root {
namespace {

// The commands that decode their answers in their own actions, so that the
// reads are not recorded on the command; their documents are checked by
// the local platform's validation only.
const std::set<std::string> kReadsInAction = {
    "vrn document-version update-content",
};

void CheckCommand(const command::Command& command, int& reads) {
  const std::string path = command.CommandPath();
  for (std::string_view document : command.Documents) {
    bool read = std::any_of(command.Reads.begin(), command.Reads.end(),
                            [&](const command::DocumentRead& r) { return r.document.data() == document.data(); });
    EXPECT_TRUE(read || kReadsInAction.contains(path)) << path << " records no read of its document";
  }
  for (const command::DocumentRead& read : command.Reads) {
    EXPECT_NE(std::find(command.Documents.begin(), command.Documents.end(), read.document), command.Documents.end())
        << path << " reads a document it does not list";
    auto missing = cmdutil::testing::Unselected(read);
    ASSERT_TRUE(missing) << path << ": " << missing.error().message();
    EXPECT_EQ(*missing, std::vector<std::string>{}) << path << " reads what its document does not select";
    EXPECT_EQ(read.undeclared, std::vector<std::string>{}) << path << " reads fields its record type does not declare";
    ++reads;
  }
  for (const auto& child : command.Commands()) CheckCommand(*child, reads);
}

TEST(Documents, SelectEveryFieldTheCommandsRead) {
  cmdutil::testing::TestFactory test({.answers = {}});
  auto root = NewCmdRoot(test.factory);
  int reads = 0;
  CheckCommand(*root, reads);
  // The walk reached the record commands.
  EXPECT_GT(reads, 0);
}

}  // namespace
}  // namespace vrn::cmd::root
