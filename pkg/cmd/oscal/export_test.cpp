#include "pkg/cmd/oscal/export.h"

#include <gtest/gtest.h>

#include "pkg/cli/api/scripted_sender_for_tests.h"
#include "pkg/cmd/oscal/catalog.h"
#include "pkg/cmd/oscal/write.h"

namespace vrn::cmd::oscal {
namespace {

using api::DataAnswer;

std::string Page(std::string_view type, std::string_view connection, std::string_view nodes) {
  return DataAnswer(fmt::format(R"({{"node":{{"__typename":"{}","{}":{{"totalCount":1,"edges":[{}],)"
                                R"("pageInfo":{{"hasNextPage":false,"endCursor":"c1"}}}}}}}})",
                                type, connection, nodes));
}

// The documents as handed over, by name, with the pieces each came in.
class RecordingSink : public DocumentSink {
 public:
  void Begin(const std::string& name) override { documents.push_back({name, {}}); }
  void Write(std::string_view piece) override { documents.back().pieces.emplace_back(piece); }
  Status End() override { return {}; }

  struct Document {
    std::string name;
    std::vector<std::string> pieces;
  };
  std::vector<Document> documents;
};

// An organization with one framework of one control, one statement of
// applicability without statements, and no findings: the catalog is
// written, and the rest is named as left out.
TEST(ExportOrganization, WritesWhatHasDocumentsAndNamesWhatHasNone) {
  const std::string control =
      R"({"node":{"id":"C1","sectionTitle":"5.1","name":"Policies","description":null,"bestPractice":true,)"
      R"("implemented":"IMPLEMENTED","notImplementedJustification":null,"updatedAt":"2024-01-02T00:00:00Z"}})";
  auto* sender = new api::ScriptedSender({
      Page("Organization", "frameworks", R"({"node":{"id":"F1"}})"),
      DataAnswer(R"({"node":{"__typename":"Framework","id":"F1","name":"Framework","description":null,)"
                 R"("updatedAt":"2024-01-01T00:00:00Z"}})"),
      Page("Framework", "controls", control),
      Page("Organization", "statesOfApplicability", R"({"node":{"id":"S1"}})"),
      DataAnswer(R"({"node":{"__typename":"StateOfApplicability","id":"S1","name":"SoA","owner":null,)"
                 R"("updatedAt":"2024-01-01T00:00:00Z"}})"),
      Page("StateOfApplicability", "applicabilityStatements", ""),
      DataAnswer(R"({"node":{"__typename":"Organization","id":"O1","name":"Org","updatedAt":"2024-01-01T00:00:00Z"}})"),
      Page("Organization", "risks", ""),
      Page("Organization", "findings", ""),
  });
  cmdutil::Session session{{}, {"grc.example.com", {}}, std::unique_ptr<api::Sender>(sender)};

  RecordingSink sink;
  auto result = ExportOrganization(session, "O1", sink);
  ASSERT_TRUE(result) << result.error().message();
  EXPECT_EQ(result->names, std::vector<std::string>{"catalog-F1.json"});
  ASSERT_EQ(sink.documents.size(), 1u);
  EXPECT_EQ(sink.documents[0].name, "catalog-F1.json");
  std::string catalog;
  for (const std::string& piece : sink.documents[0].pieces) catalog += piece;
  EXPECT_NE(catalog.find(R"("id": "_5.1")"), std::string::npos) << catalog;
  EXPECT_EQ(result->left_out, (std::vector<std::string>{
                                  "profile and SSP of statement of applicability S1: it has no statements",
                                  "POA&M: organization O1 has no findings",
                              }));
  EXPECT_EQ(sender->sent.size(), 9u);
}

}  // namespace
}  // namespace vrn::cmd::oscal
