#include "pkg/cmd/evidence/record_spool.h"

#include <gtest/gtest.h>

#include <thread>

namespace vrn::cmd::evidence {
namespace {

struct Record {
  std::string id, json;
  std::vector<std::string> cells;
};

// The records given back by both readers at once, each on its own thread.
void ReadBothAtOnce(RecordSpool& spool, std::vector<std::string>& jsons, std::vector<std::vector<std::string>>& cells) {
  ASSERT_TRUE(spool.Sort());
  Status json_read;
  std::thread json_reader([&] {
    json_read = spool.ForEachJson([&](std::string& json) -> Status {
      jsons.push_back(json);
      return {};
    });
  });
  Status cells_read = spool.ForEachCells([&](std::vector<std::string>& row) -> Status {
    cells.push_back(row);
    return {};
  });
  json_reader.join();
  EXPECT_TRUE(json_read);
  EXPECT_TRUE(cells_read);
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

  std::vector<std::string> jsons;
  std::vector<std::vector<std::string>> cells;
  ReadBothAtOnce(*spool, jsons, cells);
  const std::vector<size_t> order = {1, 2, 0, 3, 4};
  ASSERT_EQ(jsons.size(), order.size());
  ASSERT_EQ(cells.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(jsons[i], added[order[i]].json) << i;
    EXPECT_EQ(cells[i], added[order[i]].cells) << i;
  }
}

}  // namespace
}  // namespace vrn::cmd::evidence
