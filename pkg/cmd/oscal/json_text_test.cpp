#include "pkg/cmd/oscal/json_text.h"

#include <functional>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "pkg/cmd/oscal/write.h"

namespace vrn::cmd::oscal {
namespace {

// Each text written member by member must be the text DocumentText gives
// for the same value: the documents written either way share one layout.
TEST(JsonText, WritesWhatDocumentTextWrites) {
  struct Case {
    std::string name;
    std::function<void(JsonText&)> write;
    cmdutil::Json value;
  };
  const Case cases[] = {
      {"empty object", [](JsonText& out) { out.Object(); out.End(); }, cmdutil::Json::object()},
      {"nested, with empty containers and escapes",
       [](JsonText& out) {
         out.Object();
         out.Member("a", "x\n\"<y>\"");
         out.Key("list");
         out.Array();
         out.String("one");
         out.Object();
         out.End();
         out.Array();
         out.End();
         out.Object();
         out.Member("k", "v");
         out.Key("n");
         out.Raw("3");
         out.End();
         out.End();
         out.Key("inner");
         out.Object();
         out.Key("deeper");
         out.Array();
         out.Array();
         out.String("z");
         out.End();
         out.End();
         out.End();
         out.End();
       },
       cmdutil::Json::parse(R"({"a": "x\n\"<y>\"", "list": ["one", {}, [], {"k": "v", "n": 3}],
                                "inner": {"deeper": [["z"]]}})")},
      {"top-level array", [](JsonText& out) { out.Array(); out.String("é"); out.String(""); out.End(); },
       cmdutil::Json::parse(R"(["é", ""])")},
  };
  for (const Case& c : cases) {
    JsonText out;
    c.write(out);
    auto want = DocumentText(c.value);
    ASSERT_TRUE(want) << c.name;
    EXPECT_EQ(std::move(out).Finish(), *want) << c.name;
  }
}

// A text spilled as it grows is the same text, in more than one piece, each
// ending outside every string (an even count of unescaped quotes), so that a
// piece can be read for addresses on its own.
TEST(JsonText, SpillsTheSameTextInPiecesThatEndBetweenValues) {
  auto write = [](JsonText& out) {
    out.Object();
    out.Key("items");
    out.Array();
    for (int i = 0; i < 5000; ++i) {
      out.Object();
      out.Member("text", fmt::format("item \"{}\" of ann{}@example.com", i, i));
      out.End();
    }
    out.End();
    out.End();
  };
  JsonText whole;
  write(whole);
  const std::string want = std::move(whole).Finish();

  std::vector<std::string> pieces;
  JsonText spilled([&](std::string_view piece) { pieces.emplace_back(piece); });
  write(spilled);
  const std::string rest = std::move(spilled).Finish();
  ASSERT_GT(pieces.size(), 1u);
  std::string joined;
  for (const std::string& piece : pieces) {
    size_t quotes = 0;
    for (size_t i = 0; i < piece.size(); ++i) {
      if (piece[i] == '\\') ++i;
      else if (piece[i] == '"') ++quotes;
    }
    EXPECT_EQ(quotes % 2, 0u) << piece.substr(piece.size() > 80 ? piece.size() - 80 : 0);
    joined += piece;
  }
  EXPECT_EQ(joined + rest, want);
}

}  // namespace
}  // namespace vrn::cmd::oscal
