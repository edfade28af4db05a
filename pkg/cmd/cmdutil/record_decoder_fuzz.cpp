// libFuzzer target of the record decoder (built by scripts/fuzz.sh).
//
// The input is a whole answer. Its envelope is read as the client reads it,
// and its `data` is decoded as `view` decodes a node (DecodeRecordAt at
// "node"), then as a record itself by the decoder directly, laid out as
// `-o json` prints and compact with the cells a table row takes. Two shapes:
// the finding view's (nested records, nullable or not), and one with every
// kind of field, as no view has them all. Nothing may crash or throw
// (nothing is caught here), and:
// - an envelope is read only from JSON, and its `data` is JSON;
// - a record decoded is of its declared shape, its text JSON laid out
//   exactly as the writer lays out the same value;
// - the layouts fail alike, and each cell is the compact text of the value
//   at its path in the record.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/api/envelope.h"
#include "pkg/cli/json/reader.h"
#include "pkg/cli/json/scanner.h"
#include "pkg/cli/json/structure_mutator_for_fuzz.h"
#include "pkg/cli/json/writer.h"
#include "pkg/cmd/cmdutil/record_checks_for_fuzz.h"
#include "pkg/cmd/cmdutil/record_decoder.h"

namespace {

using namespace vrn;
using cmdutil::Json;
using cmdutil::RecordShape;
using cmdutil::fuzzing::Broken;

// As `finding view` selects it.
const RecordShape kFinding = {cmdutil::Text("id"),
                              cmdutil::Text("referenceId"),
                              cmdutil::Text("kind"),
                              cmdutil::NullableText("description"),
                              cmdutil::NullableText("source"),
                              cmdutil::NullableText("identifiedOn"),
                              cmdutil::NullableText("rootCause"),
                              cmdutil::NullableText("correctiveAction"),
                              cmdutil::Record("owner", {cmdutil::Text("id"), cmdutil::Text("fullName")}),
                              cmdutil::NullableText("dueDate"),
                              cmdutil::Text("status"),
                              cmdutil::Text("priority"),
                              cmdutil::NullableRecord("risk", {cmdutil::Text("id"), cmdutil::Text("name")}),
                              cmdutil::NullableText("effectivenessCheck"),
                              cmdutil::Text("createdAt"),
                              cmdutil::Text("updatedAt")};

const RecordShape kEveryKind = {
    cmdutil::Text("id"),
    cmdutil::NullableInt("score"),
    cmdutil::Int("count"),
    {"ratio", cmdutil::FieldType::kFloat},
    cmdutil::Bool("done"),
    cmdutil::TextList("tags"),
    cmdutil::Record("owner", {cmdutil::Text("name"), cmdutil::NullableRecord("team", {cmdutil::Text("name")})}),
    cmdutil::RecordList(
        "items", {cmdutil::Text("id"), cmdutil::TextList("tags"), cmdutil::RecordList("parts", {cmdutil::Int("n")})}),
};

// Cells as a table takes them: fields, nested fields, whole records, and
// paths that lead nowhere.
const std::vector<std::string> kFindingCells = {"id",    "owner.fullName", "risk.name", "risk",
                                                "owner", "nothing",        "id.x"};
const std::vector<std::string> kEveryKindCells = {"score",           "ratio", "done",    "tags",
                                                  "owner.team.name", "items", "items.id"};

void DecodeDirectly(std::string_view data, const RecordShape& shape, const std::vector<std::string>& cell_paths) {
  json::Reader indented_reader(data);
  Result<json::Token> first = indented_reader.Next();
  if (!first) return;
  cmdutil::RecordDecoder indented(shape, 2, 0);
  std::string indented_text;
  const Status indented_read = indented.Decode(indented_reader, *first, indented_text, nullptr);

  json::Reader compact_reader(data);
  first = compact_reader.Next();
  cmdutil::RecordDecoder compact(shape, json::kCompact, 0, cell_paths);
  std::string compact_text;
  std::vector<std::string> cells;
  const Status compact_read = compact.Decode(compact_reader, *first, compact_text, &cells);

  if (indented_read.has_value() != compact_read.has_value()) Broken("the layouts decode otherwise:", data);
  if (!indented_read) {
    if (indented_read.error().message() != compact_read.error().message()) {
      Broken("the layouts fail otherwise:", indented_read.error().message() + " | " + compact_read.error().message());
    }
    return;
  }
  const Json record = cmdutil::fuzzing::ReadBack(indented_text);
  cmdutil::fuzzing::CheckRecord(record, shape);
  if (cmdutil::fuzzing::IndentedText(record) != cmdutil::fuzzing::AsWriterWrites(indented_text))
    Broken("not laid out as the writer:", indented_text);
  if (cmdutil::fuzzing::CompactText(record) != cmdutil::fuzzing::AsWriterWrites(compact_text))
    Broken("not compact as the writer:", compact_text);
  if (cells.size() != cell_paths.size()) Broken("cells missing:", compact_text);
  for (size_t c = 0; c < cells.size(); ++c) {
    const std::string want = cmdutil::fuzzing::CompactText(cmdutil::fuzzing::ValueAt(record, cell_paths[c]));
    if (cmdutil::fuzzing::AsWriterWrites(cells[c]) != want)
      Broken("a cell that is not its value:", cell_paths[c] + " " + cells[c] + " " + want);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input_data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(input_data), size);
  const auto envelope = api::ParseEnvelope(body);
  if (!envelope) return 0;
  if (!json::Valid(body)) Broken("an envelope read from text that is not JSON");
  const std::string& data = envelope->data;
  if (!data.empty() && !json::Valid(data)) Broken("data that is not JSON:", data);

  const auto node = cmdutil::DecodeRecordAt(data, {"node"}, kFinding);
  if (node && !node->is_null()) cmdutil::fuzzing::CheckRecord(*node, kFinding);

  DecodeDirectly(data, kFinding, kFindingCells);
  DecodeDirectly(data, kEveryKind, kEveryKindCells);
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned int seed) {
  return vrn::json::fuzzing::MutateStructure(data, size, max_size, seed);
}
