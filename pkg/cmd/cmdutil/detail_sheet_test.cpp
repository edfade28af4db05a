/*
 * Checks that incomplete records never make a sheet fail: first the field lookup by itself, then a
 * whole sheet built from records that hold nothing useful.
 */
#include "pkg/cmd/cmdutil/detail_sheet.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/cli/style/profile.h"

namespace vrn::cmdutil {
namespace {

TEST(SheetRecord, GivesAFieldOrNullNeverFails) {
  struct Case {
    std::string name;
    Json record;
    Json want;  // of the field "name"
  };
  // The array and the text both contain "name" as a value, which must not be mistaken for a field
  // of that name.
  const std::vector<Case> cases = {
      {"held", {{"id", "r1"}, {"name", "Breach"}}, "Breach"},
      {"held as null", {{"name", nullptr}}, nullptr},
      {"not held", {{"id", "r1"}}, nullptr},
      {"an empty record", Json::object(), nullptr},
      {"a null record", nullptr, nullptr},
      {"an array", Json::array({"name"}), nullptr},
      {"a text", "name", nullptr},
  };
  for (const auto& c : cases) {
    const Json record = c.record;  // const, as the sheets get it
    EXPECT_EQ(SheetRecord(record)["name"], c.want) << c.name;
  }
}

// A sheet that reads fields the record does not hold prints them empty.
TEST(DetailSheet, FieldsARecordDoesNotHoldShowEmpty) {
  // Without styling the expected text can be written out with no escape codes for bold or colour.
  style::SetProfile(style::Profile::kPlain);
  for (const Json& held : {Json::object(), Json(nullptr), Json({{"owner", nullptr}})}) {
    const Json record = held;
    const SheetRecord fields(record);
    std::ostringstream out;
    DetailSheet sheet(out);
    sheet.Title(CellText(fields["name"]));
    sheet.Line("ID:", CellText(fields["id"]));
    sheet.Optional("Description:", fields["description"]);
    sheet.Nested("Owner:", fields["owner"], "fullName");
    // Holds an ID but no name: the label fills 22 columns, then comes the empty name, then "
    // (r1)".
    sheet.Nested("Risk:", Json({{"id", "r1"}}));
    sheet.Timestamps(fields);
    // Description and Owner leave no line at all, since Optional skips empty text and Nested skips
    // null; Line and Timestamps print their labels regardless.
    EXPECT_EQ(out.str(),
              "\n\n"
              "ID:                   \n"
              "Risk:                  (r1)\n"
              "Created:              \n"
              "Updated:              \n")
        << record.dump();
  }
}

}  // namespace
}  // namespace vrn::cmdutil
