#include "pkg/cmd/oscal/json_text.h"

#include <functional>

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

}  // namespace
}  // namespace vrn::cmd::oscal
