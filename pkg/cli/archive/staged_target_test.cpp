/*
 * Checks StagedTarget on a real file system: what lies beside the target before Commit, after it,
 * and when the object goes without one. Each test works in a fresh TempDir and lists it with
 * Names, so a staging left behind shows up as an extra name. The steps are a caller's own: Begin,
 * write into staging(), then Commit.
 */
#include "pkg/cli/archive/staged_target.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

namespace vrn::archive {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path = [] {
    std::string name = ::testing::TempDir() + "staged-XXXXXX";
    return fs::path(mkdtemp(name.data()));
  }();
  ~TempDir() { fs::remove_all(path); }
  // The iterator gives entries in no particular order, hence the sort; it lists hidden names too,
  // such as a staging's.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next step looks.
void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(StagedTarget, LeavesNothingBehindUnlessCommitted) {
  TempDir dir;
  for (auto kind : {StagedTarget::Kind::kFile, StagedTarget::Kind::kFolder}) {
    auto staged = StagedTarget::Begin(dir.path / "package", kind, false);
    ASSERT_TRUE(staged) << staged.error().message();
    EXPECT_EQ(staged->staging().parent_path(), dir.path);
    // With a file inside, the folder goes only if the destructor, at the end of each pass, removes
    // it recursively.
    if (kind == StagedTarget::Kind::kFolder) Write(staged->staging() / "half-written", "x");
    EXPECT_EQ(dir.Names().size(), 1u);
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{});
}

TEST(StagedTarget, RenamesIntoPlaceAndRefusesAnExistingTargetWithoutReplace) {
  TempDir dir;
  const fs::path target = dir.path / "package";
  {
    auto staged = StagedTarget::Begin(target, StagedTarget::Kind::kFolder, false);
    ASSERT_TRUE(staged);
    Write(staged->staging() / "new", "new");
    ASSERT_TRUE(staged->Commit());
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"package"});
  // mkdtemp makes the folder 0700; Begin widens it.
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0755));
  EXPECT_EQ(Read(target / "new"), "new");

  auto refused = StagedTarget::Begin(target, StagedTarget::Kind::kFile, false);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(), target.string() + " already exists; pass --force to replace it");

  // A target that appears while the package is written is refused too.
  const fs::path later = dir.path / "later";
  auto staged = StagedTarget::Begin(later, StagedTarget::Kind::kFile, false);
  ASSERT_TRUE(staged);
  // Begin found this name free, so the refusal can come only from Commit.
  Write(later, "someone else's");
  Status committed = staged->Commit();
  ASSERT_FALSE(committed);
  EXPECT_EQ(committed.error().message(), later.string() + " already exists; pass --force to replace it");
  EXPECT_EQ(Read(later), "someone else's");
}

TEST(StagedTarget, ReplacesAFolderOrAFileWhole) {
  TempDir dir;
  const fs::path target = dir.path / "package";
  fs::create_directory(target);
  Write(target / "old", "old");
  // First a file goes over a folder with contents, then a folder over that file; a plain rename
  // refuses both.
  for (auto kind : {StagedTarget::Kind::kFile, StagedTarget::Kind::kFolder}) {
    auto staged = StagedTarget::Begin(target, kind, true);
    ASSERT_TRUE(staged);
    if (kind == StagedTarget::Kind::kFile) Write(staged->staging(), "archive");
    ASSERT_TRUE(staged->Commit());
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"package"});
    EXPECT_EQ(fs::is_directory(target), kind == StagedTarget::Kind::kFolder);
  }
  // Equal to the end iterator means empty: nothing of the old folder was merged in.
  EXPECT_EQ(fs::directory_iterator(target), fs::directory_iterator());
}

}  // namespace
}  // namespace vrn::archive
