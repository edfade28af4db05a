/*
 * Checks that pieces come back whole by number, and that a missing temporary folder is reported
 * with its path and reason.
 */
#include "pkg/cmd/oscal/piece_file.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vrn::cmd::oscal {
namespace {

TEST(PieceFile, GivesBackEachPieceInAnyOrder) {
  auto file = PieceFile::Create();
  ASSERT_TRUE(file) << file.error().message();
  // An empty piece must still get a number of its own, and the 300003-byte one must come back to
  // its last byte. Reading from the last to the first shows that order does not matter.
  const std::vector<std::string> pieces = {"first", "", std::string(300000, 'x') + "end", "last"};
  std::vector<size_t> numbers;
  for (const std::string& piece : pieces) numbers.push_back(file->Add(piece));
  ASSERT_TRUE(file->Written());
  for (size_t i = pieces.size(); i-- > 0;) {
    auto text = file->Read(numbers[i]);
    ASSERT_TRUE(text) << text.error().message();
    EXPECT_EQ(*text, pieces[i]) << i;
  }
}

TEST(PieceFile, FailsToCreateInAFolderThatIsNot) {
  const char* before = std::getenv("TMPDIR");
  // Copied, because setenv may invalidate the pointer getenv gave. The variable is put back before
  // the assertions, as a failing ASSERT leaves the test at once.
  const std::string saved = before != nullptr ? before : "";
  setenv("TMPDIR", "/nonexistent-folder-for-pieces", 1);
  auto file = PieceFile::Create();
  if (before != nullptr) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  ASSERT_FALSE(file);
  EXPECT_EQ(file.error().message(),
            "cannot create a temporary file in /nonexistent-folder-for-pieces: no such file or directory");
}

}  // namespace
}  // namespace vrn::cmd::oscal
