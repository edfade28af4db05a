#include "pkg/cmd/cmdutil/record.h"

#include <gtest/gtest.h>

namespace vrn::cmdutil {
namespace {

const RecordShape kControl = {
    Text("id"), NullableText("description"), Int("score"), Bool("bestPractice"),
    Record("framework", {Text("id"), Text("name")}),
    NullableRecord("owner", {Text("id")}),
    RecordList("tags", {Text("name")}),
    TextList("emails"),
};

TEST(DecodeRecord, DeclaredOrderAndDefaults) {
  auto record = DecodeRecord(kControl, Json::parse(R"({"emails": [], "extra": 1, "id": "c1"})"));
  ASSERT_TRUE(record) << record.error().message();
  EXPECT_EQ(record->dump(),
            R"({"id":"c1","description":null,"score":0,"bestPractice":false,)"
            R"("framework":{"id":"","name":""},"owner":null,"tags":null,"emails":[]})");

  auto empty = DecodeRecord(kControl, Json(nullptr));
  ASSERT_TRUE(empty);
  EXPECT_EQ((*empty)["id"], "");
}

TEST(DecodeRecord, WrongTypesNameTheField) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"id": 5})", "cannot decode number of type string into field id"},
      {R"({"score": "5"})", "cannot decode string of type int into field score"},
      {R"({"score": 1.5})", "cannot decode number of type int into field score"},
      {R"({"framework": {"name": true}})", "cannot decode bool of type string into field framework.name"},
      {R"({"tags": {}})", "cannot decode object of type array into field tags"},
      {R"([])", "cannot decode array of type object into field "},
  };
  for (const auto& [json, message] : cases) {
    auto record = DecodeRecord(kControl, Json::parse(json));
    ASSERT_FALSE(record) << json;
    EXPECT_EQ(record.error().message(), message);
  }
}

TEST(MemberAt, WalksObjects) {
  Json data = Json::parse(R"({"createRisk": {"riskEdge": null}})");
  EXPECT_TRUE(MemberAt(data, {"createRisk", "riskEdge", "node"})->is_null());
  EXPECT_TRUE(MemberAt(data, {"missing"})->is_null());
  EXPECT_FALSE(MemberAt(Json::parse(R"({"a": 1})"), {"a", "b"}));
}

TEST(CellText, Forms) {
  EXPECT_EQ(CellText(Json(nullptr)), "");
  EXPECT_EQ(CellText(Json("x<y")), "x<y");
  EXPECT_EQ(CellText(Json(42)), "42");
  EXPECT_EQ(CellText(Json(true)), "true");
}

}  // namespace
}  // namespace vrn::cmdutil
