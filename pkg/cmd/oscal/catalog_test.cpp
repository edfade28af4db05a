/*
 * Checks that splitting the same controls into pages differently leaves the catalog's text
 * unchanged. The helpers make control records as JSON text and take a CatalogBuilder through its
 * order of calls: AddPage for the pages, then Finish, then Write.
 */
#include "pkg/cmd/oscal/catalog.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace vrn::cmd::oscal {
namespace {

// Only the ID, title and time vary; the name and description are made from the ID. Doubled braces
// are single ones in the result, as fmt reads a lone brace as a placeholder.
std::string Control(std::string_view id, std::string_view title, std::string_view updated_at) {
  return fmt::format(R"({{"id":"{}","sectionTitle":"{}","name":"Control {}","description":"Do {}","bestPractice":true,)"
                     R"("implemented":"IMPLEMENTED","notImplementedJustification":null,"updatedAt":"{}"}})",
                     id, title, id, id, updated_at);
}

std::string Catalog(const RecordUuids& uuids, const std::vector<std::vector<std::string>>& pages) {
  CatalogBuilder catalog(uuids, cmdutil::Json::parse(R"({"id":"FW1","name":"Framework","description":null,)"
                                                     R"("updatedAt":"2024-01-01T00:00:00Z"})"));
  for (size_t i = 0; i < pages.size(); ++i) {
    RecordPage page;
    // A record carries its separator in front: a bare line break for the first record of the first
    // page, a comma and a line break for the others, including the first of a later page.
    for (const std::string& record : pages[i]) page.text += (i == 0 && page.text.empty() ? "\n  " : ",\n  ") + record;
    catalog.AddPage(std::move(page));
  }
  EXPECT_TRUE(catalog.Finish());
  std::string text;
  catalog.Write([&](std::string_view piece) { text += piece; });
  return text;
}

// A title two controls share gives way to their ID tokens also when the
// two are on different pages, as it does on one page.
TEST(CatalogBuilder, WritesTheSameCatalogHoweverTheControlsArePaged) {
  auto uuids = RecordUuids::ForHost("grc.example.com");
  ASSERT_TRUE(uuids) << uuids.error().message();
  // C1 and C4 both make "_5.1" and so take their ID tokens. C3's blank makes "_5_1", which clashes
  // with nothing. C2 has the newest time, which becomes the catalog's last-modified.
  const std::vector<std::string> controls = {
      Control("C1", "5.1", "2024-02-01T00:00:00Z"),
      Control("C2", "5.2", "2024-03-01T00:00:00Z"),
      Control("C3", "5 1", "2024-01-01T00:00:00Z"),
      Control("C4", "5.1", "2024-01-01T00:00:00Z"),
  };
  const std::string whole = Catalog(*uuids, {controls});
  EXPECT_NE(whole.find(R"("id": "id-C1")"), std::string::npos) << whole;
  EXPECT_NE(whole.find(R"("id": "id-C4_smt")"), std::string::npos) << whole;
  EXPECT_NE(whole.find(R"("id": "_5.2")"), std::string::npos) << whole;
  EXPECT_NE(whole.find(R"("last-modified": "2024-03-01T00:00:00Z")"), std::string::npos) << whole;
  // Both pagings put C1 and C4 on different pages; the second also has a page without records
  // between two others.
  const std::vector<std::vector<std::vector<std::string>>> pagings = {
      {{controls[0], controls[1]}, {controls[2], controls[3]}},
      {{controls[0]}, {}, {controls[1]}, {controls[2]}, {controls[3]}},
  };
  for (size_t i = 0; i < pagings.size(); ++i) EXPECT_EQ(Catalog(*uuids, pagings[i]), whole) << "paging " << i;
}

}  // namespace
}  // namespace vrn::cmd::oscal
