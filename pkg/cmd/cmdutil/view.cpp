#include "pkg/cmd/cmdutil/view.h"

#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/built_document.h"
#include "pkg/cmd/cmdutil/document_read.h"
#include "pkg/cmd/cmdutil/output.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/cmdutil/separated_values.h"

namespace vrn::cmdutil {

Result<Json> FetchNode(Session& session, const ViewDefinition& definition, const std::string& id) {
  auto data = session.client->Do(definition.document, {{"id", id}});
  if (!data) return Fail(data.error());
  return DecodeNode(*data, definition, id);
}

Result<Json> DecodeNode(std::string_view data, const ViewDefinition& definition, const std::string& id) {
  RecordShape shape = {Text("__typename")};
  shape.insert(shape.end(), definition.record.begin(), definition.record.end());

  Result<Json> node = DecodeRecordAt(data, {"node"}, shape);
  if (!node) return Fail(Wrap("cannot parse response", node.error()));
  if (node->is_null()) return Fail("{} {} not found", definition.thing, id);
  std::string type = (*node)["__typename"].get<std::string>();
  const std::string& expected = definition.declared->type;
  if (type != expected) return Fail("expected {} node, got {}", expected, type);
  return node;
}

namespace {

// Where the node's own fields are selected.
std::vector<std::string> RecordPath(const ViewDefinition& definition) {
  return {"node", "... on " + definition.declared->type};
}

}  // namespace

Status PrintRow(std::ostream& out, const Json& node, const Output& output) {
  auto cells = ColumnCells(node, output.columns);
  if (!cells) return Fail(cells.error());
  const SeparatedValues rows(output.format == "tsv", output.terminal);
  std::string text;
  rows.AppendHeader(text, output.columns);
  rows.AppendRow(text, *cells);
  out << text;
  return {};
}

std::unique_ptr<command::Command> NewViewCommand(Factory& factory, ViewDefinition definition, std::string short_text) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "view <id>";
  cmd->Short = std::move(short_text);
  cmd->ArgsRule = command::args::Exact(1);
  cmd->Documents = {definition.document};
  AddRead(*cmd, definition.document, {"node"}, {Text("__typename")});
  AddRead(*cmd, definition.document, RecordPath(definition), definition.record, definition.declared);
  auto output = AddRecordsOutputFlag(*cmd, *definition.declared, definition.record);
  cmd->Run = [&factory, output, definition = std::move(definition)](command::Command&,
                                                                    const command::Args& args) -> Status {
    if (auto status = ValidateOutputFlag(*output, *factory.IOStreams); !status) return status;
    // --json: the same node with just the fields asked for.
    std::string document;
    ViewDefinition picked = definition;
    if (output->picked) {
      auto replaced = ReplaceSelection(definition.document, RecordPath(definition), *output->picked);
      if (!replaced) return Fail(replaced.error());
      document = std::move(*replaced);
      picked.document = document;
      picked.record = *output->picked;
    }
    auto session = NewSession(factory);
    if (!session) return Fail(session.error());
    auto node = FetchNode(*session, picked, args[0]);
    if (!node) return Fail(node.error());
    // --json gives the fields asked for and no other.
    if (output->picked) node->erase("__typename");
    if (output->IsJSON()) return PrintJSON(factory.IOStreams->Out(), *node, *output);
    if (output->IsSeparated()) return PrintRow(factory.IOStreams->Out(), *node, *output);
    factory.IOStreams->StartPager();
    DetailSheet sheet(factory.IOStreams->Out());
    definition.sheet(sheet, SheetRecord(*node));
    return {};
  };
  return cmd;
}

}  // namespace vrn::cmdutil
