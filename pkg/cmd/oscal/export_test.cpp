/*
 * Runs the three hand-over functions against a sink that records what it gets, with answers
 * scripted in place of a server. Only the framework has something to write, so one document must
 * reach the sink and the other two functions must add to left_out instead. The builders are filled
 * and finished by the test itself, as a caller of these functions has to do.
 */
#include "pkg/cmd/oscal/export.h"

#include <gtest/gtest.h>

#include "pkg/cli/api/scripted_sender_for_tests.h"
#include "pkg/cmd/oscal/catalog.h"
#include "pkg/cmd/oscal/piece_file.h"
#include "pkg/cmd/oscal/poam.h"
#include "pkg/cmd/oscal/write.h"

namespace vrn::cmd::oscal {
namespace {

using api::DataAnswer;

// An answer with a connection's only page: hasNextPage is false, so a reader stops after it. An
// empty `nodes` gives an empty list of edges.
std::string Page(std::string_view type, std::string_view connection, std::string_view nodes) {
  return DataAnswer(fmt::format(R"({{"node":{{"__typename":"{}","{}":{{"totalCount":1,"edges":[{}],)"
                                R"("pageInfo":{{"hasNextPage":false,"endCursor":"c1"}}}}}}}})",
                                type, connection, nodes));
}

// The documents as handed over, by name, with the pieces each came in.
class RecordingSink : public DocumentSink {
 public:
  void Begin(const std::string& name) override { documents.push_back({name, {}}); }
  // Adds to the document begun last, so Begin must have come first. The piece is copied, as the
  // view need not stay valid after the call.
  void Write(std::string_view piece) override { documents.back().pieces.emplace_back(piece); }
  Status End() override { return {}; }

  struct Document {
    std::string name;
    std::vector<std::string> pieces;
  };
  std::vector<Document> documents;
};

// The pieces of a document, joined.
std::string Joined(const RecordingSink::Document& document) {
  std::string text;
  for (const std::string& piece : document.pieces) text += piece;
  return text;
}

// A catalog made from pages handed in, a statement of applicability
// without statements, and no findings: the catalog is written, and the rest
// is named as left out; only the statements of applicability are read.
TEST(HandOver, WritesWhatHasDocumentsAndNamesWhatHasNone) {
  auto uuids = RecordUuids::ForHost("grc.example.com");
  ASSERT_TRUE(uuids) << uuids.error().message();
  // One answer for each request HandOverApplicability is to make: the list of statements of
  // applicability, then S1 itself, then its statements, of which there are none. The catalog and
  // the POA&M need no answers, being made from records given below.
  auto* sender = new api::ScriptedSender({
      Page("Organization", "statesOfApplicability", R"({"node":{"id":"S1"}})"),
      DataAnswer(R"({"node":{"__typename":"StateOfApplicability","id":"S1","name":"SoA","owner":null,)"
                 R"("updatedAt":"2024-01-01T00:00:00Z"}})"),
      Page("StateOfApplicability", "applicabilityStatements", ""),
  });
  // The session takes ownership of the sender here, so the test must not delete it.
  cmdutil::Session session{{}, {"grc.example.com", {}}, std::unique_ptr<api::Sender>(sender)};
  CatalogBuilder catalog(*uuids, Json::parse(R"({"id":"F1","name":"Framework","description":null,)"
                                             R"("updatedAt":"2024-01-01T00:00:00Z"})"));
  // The record comes with a comma in front although it is the first one, unlike the first page in
  // the catalog's own test; the catalog is expected to finish all the same.
  catalog.AddPage({",\n  " + std::string(R"({"id":"C1","sectionTitle":"5.1","name":"Policies","description":null,)"
                                         R"("bestPractice":true,"implemented":"IMPLEMENTED",)"
                                         R"("notImplementedJustification":null,"updatedAt":"2024-01-02T00:00:00Z"})")});
  ASSERT_TRUE(catalog.Finish());
  // The POA&M builder takes this file over by move, so `pieces` is not used again.
  auto pieces = PieceFile::Create();
  ASSERT_TRUE(pieces) << pieces.error().message();
  PoamBuilder poam(
      *uuids,
      RiskRegister{Json::parse(R"({"id":"O1","name":"Org","updatedAt":"2024-01-01T00:00:00Z"})"), Json::array()},
      std::move(*pieces));
  // Finishing without findings must succeed; it is HandOverPoam that then finds the count to be 0
  // and leaves the document out.
  ASSERT_TRUE(poam.Finish());

  RecordingSink sink;
  OscalExport result;
  // Called in the order the names are to have; left_out is compared in order too, S1 before the
  // POA&M.
  ASSERT_TRUE(HandOverCatalog(sink, "F1", catalog, result));
  ASSERT_TRUE(HandOverApplicability(session, "O1", *uuids, sink, result));
  ASSERT_TRUE(HandOverPoam(sink, "O1", poam, result));
  EXPECT_EQ(result.names, std::vector<std::string>{"catalog-F1.json"});
  // Counts what was begun in the sink, which result.names alone would not show: a document left
  // out must not have been started.
  ASSERT_EQ(sink.documents.size(), 1u);
  EXPECT_EQ(sink.documents[0].name, "catalog-F1.json");
  // "5.1" starts with a digit and so gets "_" in front. The pieces are joined for the search, so
  // the test does not depend on where the text is split.
  EXPECT_NE(Joined(sink.documents[0]).find(R"("id": "_5.1")"), std::string::npos) << Joined(sink.documents[0]);
  EXPECT_EQ(result.left_out, (std::vector<std::string>{
                                 "profile and SSP of statement of applicability S1: it has no statements",
                                 "POA&M: organization O1 has no findings",
                             }));
}

}  // namespace
}  // namespace vrn::cmd::oscal
