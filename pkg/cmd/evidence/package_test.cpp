/*
 * Spools records in descending ID order, has WriteDataFiles turn them into a JSON and a CSV file,
 * and compares both byte for byte with text assembled here in ascending order. The cases vary the
 * number of records and whether a redaction is passed. The reported size, SHA-256 and record count
 * are held against the bytes read back from disk, so a wrong figure shows even when the text is
 * right.
 */
#include "pkg/cmd/evidence/package.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vrn::cmd::evidence {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
// again.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Lists long enough to be read back in several ranges, and the shortest:
// the files are the records in the order of their IDs, laid out as one
// list, whatever the ranges.
TEST(WriteDataFiles, WritesTheRecordsSortedByIDInOneListWhateverTheirNumber) {
  const cmdutil::RecordShape shape = {cmdutil::Text("id"), cmdutil::Text("note")};
  const std::string address = "who@example.com";
  const Redaction redaction(std::set<std::string>{address});
  const struct {
    int records;
    bool redact;
  } cases[] = {{0, false}, {1, false}, {3000, false}, {3000, true}};
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.records << (c.redact ? " redacted" : ""));
    // Each case has its own folder, data-files-0 to data-files-3, emptied first because an earlier
    // run may have left files there that would make the spool's creation fail.
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / ("data-files-" + std::to_string(run++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto spool = RecordSpool::Create(folder / "spool");
    ASSERT_TRUE(spool);
    // About 1 kB a record, added in the reverse of their order.
    const std::string note = std::string(1000, 'x') + " " + address;
    std::string want_json = "[", want_csv = "id,note\r\n";
    for (int i = c.records - 1; i >= 0; --i) {
      // The zero padding makes the order of the bytes that of the numbers: r00010 follows r00009,
      // while r10 would sort before r9.
      const std::string id = fmt::format("r{:05}", i);
      ASSERT_TRUE(spool->Add(id, fmt::format(R"({{"id":"{}","note":"{}"}})", id, note),
                             {fmt::format(R"("{}")", id), fmt::format(R"("{}")", note)}));
    }
    const std::string shown = c.redact ? Replaced(note, address, "person-001@redacted.invalid") : note;
    for (int i = 0; i < c.records; ++i) {
      const std::string id = fmt::format("r{:05}", i);
      // The separator stands before each element, so two records give "[", "\n  {...}", ",\n
      // {...}" and then "\n]\n"; with no records the list is just "[]\n".
      want_json += fmt::format(R"({}{{"id":"{}","note":"{}"}})", i == 0 ? "\n  " : ",\n  ", id, shown);
      want_csv += fmt::format("{},{}\r\n", id, shown);
    }
    want_json += c.records == 0 ? "]\n" : "\n]\n";

    auto files = WriteDataFiles(folder, "notes", shape, *spool, c.redact ? &redaction : nullptr);
    ASSERT_TRUE(files) << files.error().message();
    ASSERT_EQ(files->size(), 2u);
    const std::string* wants[] = {&want_json, &want_csv};
    const char* paths[] = {"data/notes.json", "data/notes.csv"};
    for (size_t f = 0; f < 2; ++f) {
      const PackageFile& file = (*files)[f];
      EXPECT_EQ(file.path, paths[f]);
      const std::string text = ReadAll(folder / file.path);
      // Comparing inside EXPECT_TRUE keeps a failure from printing both texts, which are about 3
      // MB each for 3000 records.
      EXPECT_TRUE(text == *wants[f]) << file.path << " differs";
      EXPECT_EQ(file.size, text.size());
      EXPECT_EQ(file.sha256, *digest::HexOf(digest::Algorithm::kSha256, text)) << file.path;
      EXPECT_EQ(file.records, c.records);
    }
  }
}

}  // namespace
}  // namespace vrn::cmd::evidence
