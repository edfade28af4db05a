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

// Elements made apart, page by page, and spliced into the array give the
// text written in one go: the first element of the array without a comma,
// empty pages adding nothing, spilled or not.
TEST(JsonText, SplicesElementsMadeApartAsIfWrittenInPlace) {
  auto element = [](JsonText& out, int i) {
    out.Object();
    out.Member("n", fmt::format("e{}", i));
    out.Key("list");
    out.Array();
    out.String("x");
    out.End();
    out.End();
  };
  struct Case {
    std::string name;
    bool before;  // an element written in place ahead of the pages
    std::vector<std::vector<int>> pages;
  };
  const Case cases[] = {
      {"one page", false, {{1, 2}}},
      {"several pages, the first empty", false, {{}, {1}, {2, 3}}},
      {"after an element written in place", true, {{1}, {}, {2}}},
      {"no elements at all", false, {{}, {}}},
  };
  for (bool spill : {false, true}) {
    for (const Case& c : cases) {
      JsonText whole;
      whole.Object();
      whole.Key("a");
      whole.Object();
      whole.Key("items");
      whole.Array();
      if (c.before) element(whole, 0);
      for (const auto& page : c.pages) {
        for (int i : page) element(whole, i);
      }
      whole.End();
      whole.End();
      whole.End();

      std::string spilled;
      JsonText out = spill ? JsonText([&](std::string_view piece) { spilled += piece; }) : JsonText();
      out.Object();
      out.Key("a");
      out.Object();
      out.Key("items");
      out.Array();
      if (c.before) element(out, 0);
      for (const auto& page : c.pages) {
        JsonText elements = JsonText::Elements(3);
        for (int i : page) element(elements, i);
        out.Splice(std::move(elements).TakeElements());
      }
      out.End();
      out.End();
      out.End();
      EXPECT_EQ(spilled + std::move(out).Finish(), std::move(whole).Finish()) << c.name << (spill ? ", spilled" : "");
    }
  }
}

}  // namespace
}  // namespace vrn::cmd::oscal
