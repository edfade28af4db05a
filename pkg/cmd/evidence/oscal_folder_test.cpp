#include "pkg/cmd/evidence/oscal_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vrn::cmd::evidence {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class OscalFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("oscal-folder-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The document handed over in the given pieces.
  static void HandOver(OscalFolder& sink, const std::string& name, const std::vector<std::string>& pieces) {
    sink.Begin(name);
    for (const std::string& piece : pieces) sink.Write(piece);
    ASSERT_TRUE(sink.End());
  }

  std::filesystem::path folder_;
};

// Two documents in pieces, an address only the second holds: each file is
// the redaction of its whole text with the pseudonyms of both, and only the
// documents are left in the folder.
TEST_F(OscalFolderTest, RedactsEachDocumentAsAWholeOnceEveryAddressIsIn) {
  const std::vector<std::string> first = {"{\n  \"a\": \"zed@example.com\",\n", "  \"b\": \"x\"\n}\n"};
  const std::vector<std::string> second = {"[\n  \"Amy@example.com and zed@example.com\"", "\n]\n"};
  OscalFolder sink(folder_, true);
  HandOver(sink, "catalog-F1.json", first);
  HandOver(sink, "poam.json", second);
  EXPECT_EQ(sink.addresses(), (std::set<std::string>{"amy@example.com", "zed@example.com"}));

  const Redaction redaction(sink.addresses());
  auto files = sink.Finish(&redaction);
  ASSERT_TRUE(files) << files.error().message();
  ASSERT_EQ(files->size(), 2u);
  const std::string want[] = {
      "{\n  \"a\": \"person-002@redacted.invalid\",\n  \"b\": \"x\"\n}\n",
      "[\n  \"person-001@redacted.invalid and person-002@redacted.invalid\"\n]\n",
  };
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(ReadAll(folder_ / (*files)[i].path), want[i]) << (*files)[i].path;
    EXPECT_EQ((*files)[i].size, want[i].size());
  }
  EXPECT_EQ((*files)[0].path, "oscal/catalog-F1.json");
  size_t entries = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) entries += entry.is_regular_file();
  EXPECT_EQ(entries, 2u);
}

// Unredacted, a document goes to its file as it comes, without a line break
// added at the end.
TEST_F(OscalFolderTest, WritesAnUnredactedDocumentAsItComes) {
  OscalFolder sink(folder_, false);
  HandOver(sink, "poam.json", {"{\"to\": \"zed@example.com\"", "}"});
  EXPECT_TRUE(sink.addresses().empty());
  auto files = sink.Finish(nullptr);
  ASSERT_TRUE(files) << files.error().message();
  ASSERT_EQ(files->size(), 1u);
  EXPECT_EQ(ReadAll(folder_ / "oscal/poam.json"), "{\"to\": \"zed@example.com\"}");
}

// A document whose file cannot be made fails at its end.
TEST_F(OscalFolderTest, FailsAtTheEndOfADocumentItCannotWrite) {
  std::filesystem::create_directories(folder_ / "oscal" / "poam.json");
  OscalFolder sink(folder_, false);
  sink.Begin("poam.json");
  sink.Write("{}\n");
  EXPECT_FALSE(sink.End());
}

}  // namespace
}  // namespace vrn::cmd::evidence
