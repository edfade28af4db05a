#include "pkg/cmd/evidence/record_spool.h"

#include <gtest/gtest.h>

#include <thread>

namespace vrn::cmd::evidence {
namespace {

struct Record {
  std::string id, json;
  std::vector<std::string> cells;
};

// The records given back a range at a time, each range on its own thread,
// put together in the order of the ranges.
void ReadInRanges(const RecordSpool& spool, size_t bytes, std::vector<std::string>& jsons,
                  std::vector<std::vector<std::string>>& cells) {
  const std::vector<size_t> cuts = spool.Cuts(bytes);
  ASSERT_FALSE(cuts.empty());
  EXPECT_EQ(cuts.front(), 0u);
  EXPECT_EQ(cuts.back(), spool.size());
  std::vector<std::vector<std::string>> range_jsons(cuts.size());
  std::vector<std::vector<std::vector<std::string>>> range_cells(cuts.size());
  std::vector<Status> read(cuts.size());
  std::vector<std::thread> readers;
  for (size_t r = 0; r + 1 < cuts.size(); ++r) {
    EXPECT_LT(cuts[r], cuts[r + 1]);
    readers.emplace_back([&, r] {
      read[r] = spool.ForEach(cuts[r], cuts[r + 1], [&](std::string& json, std::vector<std::string>& row) -> Status {
        range_jsons[r].push_back(json);
        range_cells[r].push_back(row);
        return {};
      });
    });
  }
  for (std::thread& reader : readers) reader.join();
  for (size_t r = 0; r < cuts.size(); ++r) {
    EXPECT_TRUE(read[r]) << r;
    jsons.insert(jsons.end(), range_jsons[r].begin(), range_jsons[r].end());
    cells.insert(cells.end(), range_cells[r].begin(), range_cells[r].end());
  }
}

TEST(RecordSpool, GivesTheRecordsBackSortedByTheBytesOfTheirIDWithTiesInTheOrderTheyCame) {
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "spool-sorted";
  std::filesystem::remove(path);
  const std::vector<Record> added = {
      {"b", R"({"id":"b","n":1})", {R"("b")", "1"}},
      {"B", R"({"id":"B"})", {R"("B")", ""}},  // upper case sorts first, by the bytes
      {"a", R"({"id":"a","n":2})", {"", "", R"("x")"}},
      {"b", R"({"id":"b","n":3})", {R"("b")", "3"}},  // the same ID again: after the first
      {"c", R"({"id":"c"})", {}},                     // no cells
      {"0", R"({"id":"0"})", {R"("taken back")"}},    // after the truncation: not given
  };
  auto spool = RecordSpool::Create(path);
  ASSERT_TRUE(spool) << spool.error().message();
  for (const Record& record : added) ASSERT_TRUE(spool->Add(record.id, record.json, record.cells));
  spool->Truncate(added.size() - 1);

  ASSERT_TRUE(spool->Sort());
  const std::vector<size_t> order = {1, 2, 0, 3, 4};
  // Ranges of one record, of a few, and of all of them.
  for (size_t bytes : {size_t{1}, size_t{40}, size_t{1} << 20}) {
    std::vector<std::string> jsons;
    std::vector<std::vector<std::string>> cells;
    ReadInRanges(*spool, bytes, jsons, cells);
    ASSERT_EQ(jsons.size(), order.size()) << bytes;
    ASSERT_EQ(cells.size(), order.size()) << bytes;
    for (size_t i = 0; i < order.size(); ++i) {
      EXPECT_EQ(jsons[i], added[order[i]].json) << bytes << " " << i;
      EXPECT_EQ(cells[i], added[order[i]].cells) << bytes << " " << i;
    }
  }
}

}  // namespace
}  // namespace vrn::cmd::evidence
