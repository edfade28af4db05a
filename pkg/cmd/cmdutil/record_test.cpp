#include "pkg/cmd/cmdutil/record.h"

#include <string>
#include <string_view>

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

// The record at {"node"} of an answer whose node is `record`.
Result<Json> DecodeNode(std::string_view record) {
  return DecodeRecordAt(std::string(R"({"node": )") + std::string(record) + "}", {"node"}, kControl);
}

TEST(DecodeRecordAt, DeclaredOrderAndDefaults) {
  auto record = DecodeNode(R"({"emails": [], "extra": {"deep": [1]}, "id": "c1", "score": 1, "score": 2})");
  ASSERT_TRUE(record) << record.error().message();
  EXPECT_EQ(record->dump(),
            R"({"id":"c1","description":null,"score":2,"bestPractice":false,)"
            R"("framework":{"id":"","name":""},"owner":null,"tags":null,"emails":[]})");

  auto nested = DecodeNode(R"({"framework": null, "owner": {}})");
  ASSERT_TRUE(nested) << nested.error().message();
  EXPECT_EQ((*nested)["framework"].dump(), R"({"id":"","name":""})");
  EXPECT_EQ((*nested)["owner"].dump(), R"({"id":""})");
}

TEST(DecodeRecordAt, WrongTypesNameTheField) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"id": 5})", "cannot decode number of type string into field id"},
      {R"({"score": "5"})", "cannot decode string of type int into field score"},
      {R"({"score": 1.5})", "cannot decode number of type int into field score"},
      {R"({"score": 1.0})", "cannot decode number of type int into field score"},
      {R"({"score": 18446744073709551616})", "cannot decode number of type int into field score"},
      {R"({"tags": [{"name": 1}]})", "cannot decode number of type string into field tags.name"},
      {R"({"tags": [5]})", "cannot decode number of type object into field tags"},
      {R"({"emails": [{}]})", "cannot decode object of type string into field emails"},
      {R"({"framework": {"name": true}})", "cannot decode bool of type string into field framework.name"},
      {R"({"tags": {}})", "cannot decode object of type array into field tags"},
      {R"([])", "cannot decode array of type object into field "},
  };
  for (const auto& [json, message] : cases) {
    auto record = DecodeNode(json);
    ASSERT_FALSE(record) << json;
    EXPECT_EQ(record.error().message(), message);
  }
}

TEST(DecodeRecordAt, WalksToTheRecord) {
  const RecordShape shape = {Text("id")};
  const std::pair<const char*, const char*> found[] = {
      {R"({"createRisk": {"riskEdge": {"node": {"id": "r1"}}}})", R"({"id":"r1"})"},
      {R"({"createRisk": {"riskEdge": {"node": {"id": "r0"}}, "riskEdge": {"node": {"id": "r1"}}}})",
       R"({"id":"r1"})"},  // the later member counts
      {R"({"createRisk": {"riskEdge": null}})", "null"},
      {R"({"createRisk": {"riskEdge": {"node": {"id": "r0"}}, "riskEdge": null}})", "null"},
      {R"({"other": 1})", "null"},
      {"null", "null"},
      {"", "null"},
  };
  for (const auto& [data, want] : found) {
    auto record = DecodeRecordAt(data, {"createRisk", "riskEdge", "node"}, shape);
    ASSERT_TRUE(record) << data << ": " << record.error().message();
    EXPECT_EQ(record->dump(), want) << data;
  }
  const std::pair<const char*, const char*> failing[] = {
      {R"([1])", "cannot decode array of type object into field data"},
      {R"({"createRisk": "x"})", "cannot decode string of type object into field createRisk"},
      {R"({"createRisk": {"riskEdge": {"node": {"id": 7}}}})", "cannot decode number of type string into field id"},
  };
  for (const auto& [data, want] : failing) {
    auto record = DecodeRecordAt(data, {"createRisk", "riskEdge", "node"}, shape);
    ASSERT_FALSE(record) << data;
    EXPECT_EQ(record.error().message(), want);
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
