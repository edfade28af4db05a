/*
 * Checks that PoamBuilder writes the same document for the same findings however they are split
 * into pages. Finding makes one record as JSON text, PageOf joins records into a page, and Poam
 * takes the builder from AddPage through Finish to Write and returns the text. The test uses the
 * one-page document as the reference for three other pagings.
 */
#include "pkg/cmd/oscal/poam.h"

#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace vrn::cmd::oscal {
namespace {

// The doubled braces are fmt's escape for literal ones. A non-empty `risk` becomes an object with
// that ID, as in {"id":"R1"}, and an empty one becomes null.
std::string Finding(int n, std::string_view owner, std::string_view risk, std::string_view updated_at) {
  return fmt::format(
      R"({{"id":"F{0}","referenceId":"FND-{0}","kind":"MINOR_NONCONFORMITY","status":"OPEN","priority":"LOW",)"
      R"("description":"Finding {0}","source":null,"identifiedOn":null,"dueDate":null,"rootCause":null,)"
      R"("correctiveAction":"Fix {0}","effectivenessCheck":null,"owner":{{"id":"{1}","fullName":"Person {1}"}},)"
      R"("risk":{2},"createdAt":"2024-01-01T00:00:00Z","updatedAt":"{3}"}})",
      n, owner, risk.empty() ? "null" : fmt::format(R"({{"id":"{}"}})", risk), updated_at);
}

// The records of a page as the list decoder writes them.
RecordPage PageOf(const std::vector<std::string>& records, bool first) {
  RecordPage page;
  // Only the first record of the first page goes without a comma, so the page texts joined in
  // order are the elements of one array.
  for (const std::string& record : records) page.text += (first && page.text.empty() ? "\n  " : ",\n  ") + record;
  return page;
}

std::string Poam(const RecordUuids& uuids, const std::vector<std::vector<std::string>>& pages) {
  // The risk's owner P2 also owns finding F2 in the test, and both times here are older than the
  // newest finding, so last-modified has to come from a finding.
  RiskRegister register_{
      cmdutil::Json::parse(R"({"id":"O1","name":"Org","updatedAt":"2024-01-01T00:00:00Z"})"),
      cmdutil::Json::parse(R"([{"id":"R1","name":"Risk","description":null,"category":null,"treatment":null,)"
                           R"("note":null,"inherentLikelihood":3,"inherentImpact":4,"inherentRiskScore":12,)"
                           R"("residualLikelihood":1,"residualImpact":4,"residualRiskScore":4,)"
                           R"("owner":{"id":"P2","fullName":"Person P2"},"updatedAt":"2024-01-02T00:00:00Z"}])"),
  };
  auto pieces = PieceFile::Create();
  EXPECT_TRUE(pieces);
  PoamBuilder poam(uuids, std::move(register_), std::move(*pieces));
  for (size_t i = 0; i < pages.size(); ++i) poam.AddPage(PageOf(pages[i], i == 0));
  EXPECT_TRUE(poam.Finish());
  std::string text;
  EXPECT_TRUE(poam.Write([&](std::string_view piece) { text += piece; }));
  return text;
}

// The document does not depend on how the findings were paged: the newest
// time may be on any page, an owner may come back on a later page, a page
// may be empty.
TEST(PoamBuilder, WritesTheSameDocumentHoweverTheFindingsArePaged) {
  auto uuids = RecordUuids::ForHost("grc.example.com");
  ASSERT_TRUE(uuids) << uuids.error().message();
  // F1 and F3 name the same moment in two spellings; the document is expected to keep F1's, the
  // first given, even when F3 comes on a later page.
  const std::vector<std::string> findings = {
      Finding(1, "P1", "", "2024-03-01T00:00:00Z"),
      Finding(2, "P2", "R1", "2024-02-01T00:00:00Z"),
      Finding(3, "P1", "", "2024-03-01T00:00:00.000Z"),
      Finding(4, "P3", "", "2024-01-05T00:00:00Z"),
  };
  const std::string whole = Poam(*uuids, {findings});
  EXPECT_NE(whole.find(R"("last-modified": "2024-03-01T00:00:00Z")"), std::string::npos) << whole;
  for (const char* person : {"Person P1", "Person P2", "Person P3"}) {
    EXPECT_NE(whole.find(person), std::string::npos) << person;
  }
  const std::vector<std::vector<std::vector<std::string>>> pagings = {
      {{findings[0]}, {findings[1], findings[2]}, {findings[3]}},
      {{findings[0], findings[1]}, {}, {findings[2], findings[3]}},
      {{findings[0]}, {findings[1]}, {findings[2]}, {findings[3]}},
  };
  for (size_t i = 0; i < pagings.size(); ++i) EXPECT_EQ(Poam(*uuids, pagings[i]), whole) << "paging " << i;
}

}  // namespace
}  // namespace vrn::cmd::oscal
