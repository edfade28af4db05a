#include "pkg/cmd/cmdutil/record_type.h"

#include <gtest/gtest.h>

namespace vrn::cmdutil {
namespace {

const RecordType kRisk = {
    "Risk",
    {Text("id", "ID"), Text("name", "Name"), NullableText("description", "Description"),
     NullableRecord("owner", {Text("id", "ID"), Text("fullName", "Name"), NullableText("emailAddress")}, "Owner"),
     Int("score"), Text("createdAt", "Created")},
};

// "id name owner?{fullName id}": each field by name, nullable ones marked,
// nested records with their own fields; a label shows as "=Label".
std::string Describe(const RecordShape& shape, bool labels = false) {
  std::string text;
  for (const Field& field : shape) {
    if (!text.empty()) text += " ";
    text += field.name + (field.nullable ? "?" : "");
    if (labels && !field.label.empty()) text += "=" + field.label;
    if (!field.fields.empty()) text += "{" + Describe(field.fields, labels) + "}";
  }
  return text;
}

TEST(Pick, TakesTheDeclaredFieldsInTheOrderNamed) {
  const struct {
    std::initializer_list<std::string_view> names;
    std::string want;
  } cases[] = {
      {{"name", "id"}, "name id"},
      {{"id", "owner"}, "id owner?{id fullName emailAddress?}"},
      {{"owner.fullName"}, "owner?{fullName}"},
      // Dotted names of one record merge into it, where it was first named.
      {{"owner.fullName", "name", "owner.id"}, "owner?{fullName id} name"},
      // A record named whole holds all of it, whatever was named of it before or after.
      {{"owner.fullName", "owner", "owner.id"}, "owner?{id fullName emailAddress?}"},
      // Undeclared names are kept as they are, for the documents' test to refuse.
      {{"id", "colour", "owner.colour", "name.first"}, "id colour owner.colour name.first"},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(Pick(kRisk, c.names)), c.want);
  // Types and labels come from the declaration.
  const RecordShape picked = Pick(kRisk, {"score", "owner.fullName"});
  EXPECT_EQ(picked[0].type, FieldType::kInt);
  EXPECT_EQ(Describe(picked, true), "score owner?=Owner{fullName=Name}");
}

TEST(WithNullable, MarksOnlyTheNamedTopLevelFields) {
  const RecordShape picked = Pick(kRisk, {"id", "name", "owner.fullName", "createdAt"});
  EXPECT_EQ(Describe(WithNullable(picked, {"name", "owner", "fullName", "colour"})),
            "id name? owner?{fullName} createdAt");
  EXPECT_EQ(Describe(WithNullable(picked, {})), "id name owner?{fullName} createdAt");
}

TEST(SelectJSONFields, GivesTheNamedFieldsInDeclaredOrder) {
  const struct {
    std::string_view names;
    std::string want;
  } cases[] = {
      {"createdAt,id", "id createdAt"},
      {" owner.fullName , name,owner.id", "name owner?{id fullName}"},
      {"owner.emailAddress,owner", "owner?{id fullName emailAddress?}"},
      {"score,score,owner.id,owner.id", "owner?{id} score"},
  };
  for (const auto& c : cases) {
    auto picked = SelectJSONFields(kRisk, c.names);
    ASSERT_TRUE(picked) << c.names << ": " << picked.error().message();
    EXPECT_EQ(Describe(*picked), c.want) << c.names;
  }
}

TEST(SelectJSONFields, RefusesWhatTheTypeDoesNotDeclare) {
  const std::string available =
      "\nAvailable fields:\n  id\n  name\n  description\n  owner\n  owner.id\n  owner.fullName\n  owner.emailAddress\n"
      "  score\n  createdAt";
  const std::pair<std::string_view, std::string> cases[] = {
      {"id,colour", "colour"},
      {"owner.colour", "owner.colour"},
      {"name.first", "name.first"},
      {"", ""},
      {"id,,name", ""},
      {"id,", ""},
  };
  for (const auto& [names, unknown] : cases) {
    auto picked = SelectJSONFields(kRisk, names);
    ASSERT_FALSE(picked) << names;
    const std::string headline = unknown.empty() ? "--json needs one or more fields, comma-separated"
                                                 : "unknown field \"" + unknown + "\" for --json";
    EXPECT_EQ(picked.error().message(), headline + available) << names;
  }
}

TEST(SheetLabel, IsTheDeclaredLabelWithItsColon) {
  EXPECT_EQ(SheetLabel(kRisk, "createdAt"), "Created:");
  EXPECT_EQ(SheetLabel(kRisk, "owner.fullName"), "Name:");
  // Without a declared label the sheet shows the name, so that a test of the sheet sees it.
  EXPECT_EQ(SheetLabel(kRisk, "score"), "score:");
  EXPECT_EQ(SheetLabel(kRisk, "colour"), "colour:");
}

}  // namespace
}  // namespace vrn::cmdutil
