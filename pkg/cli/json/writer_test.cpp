#include "pkg/cli/json/writer.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace vrn::json {
namespace {

using nlohmann::ordered_json;

TEST(WriteTest, CompactAndIndentedLayouts) {
  const ordered_json record = {
      {"name", "R&D <core>"},
      {"score", 2.5},
      {"count", 3},
      {"tags", ordered_json::array({"a", nullptr, true})},
      {"empty", ordered_json::object()},
      {"none", ordered_json::array()},
      {"nested", {{"z", 1}, {"a", {{"deep", false}}}}},
  };
  const struct {
    int indent;
    std::string want;
  } cases[] = {
      {kCompact,
       R"({"name":"R\u0026D \u003ccore\u003e","score":2.5,"count":3,"tags":["a",null,true],)"
       R"("empty":{},"none":[],"nested":{"z":1,"a":{"deep":false}}})"},
      {2, R"({
  "name": "R\u0026D \u003ccore\u003e",
  "score": 2.5,
  "count": 3,
  "tags": [
    "a",
    null,
    true
  ],
  "empty": {},
  "none": [],
  "nested": {
    "z": 1,
    "a": {
      "deep": false
    }
  }
})"},
  };
  for (const auto& c : cases) {
    auto text = Write(record, c.indent);
    ASSERT_TRUE(text.has_value()) << text.error().message();
    EXPECT_EQ(*text, c.want);
  }
}

TEST(WriteTest, ScalarsAtTopLevel) {
  const struct {
    ordered_json value;
    std::string want;
  } cases[] = {
      {nullptr, "null"},
      {ordered_json::array(), "[]"},
      {"\u2028", R"("\u2028")"},
      {-7, "-7"},
      {std::numeric_limits<uint64_t>::max(), "18446744073709551615"},
      {1e21, "1e+21"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Write(c.value, 2).value_or("<error>"), c.want);
  }
}

TEST(WriteTest, PlainJsonObjectsAreSortedByName) {
  const nlohmann::json map = {{"zeta", 1}, {"Alpha", 2}, {"alpha", 3}};
  EXPECT_EQ(Write(map).value_or("<error>"), R"({"Alpha":2,"alpha":3,"zeta":1})");
}

TEST(WriteTest, FailsForNumbersWithoutJsonForm) {
  const ordered_json value = {{"a", {1, std::numeric_limits<double>::infinity()}}};
  auto text = Write(value, 2);
  ASSERT_FALSE(text.has_value());
  EXPECT_EQ(text.error().message(), "json: unsupported value: +Inf");
}

TEST(WriteTest, DeepNestingNeedsNoStack) {
  constexpr int kDepth = 200000;
  ordered_json value = ordered_json::array();
  ordered_json* innermost = &value;
  for (int i = 0; i < kDepth; ++i) {
    innermost->push_back(ordered_json::array());
    innermost = &innermost->back();
  }
  std::string out;
  ASSERT_TRUE(Append(out, value).has_value());
  EXPECT_EQ(out, std::string(kDepth, '[') + "[]" + std::string(kDepth, ']'));
}

}  // namespace
}  // namespace vrn::json
