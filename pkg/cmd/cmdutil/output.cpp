#include "pkg/cmd/cmdutil/output.h"

#include <algorithm>

#include "pkg/cli/text/quote.h"
#include "pkg/cli/text/visible.h"
#include "pkg/cmd/cmdutil/separated_values.h"

namespace vrn::cmdutil {

std::shared_ptr<Output> AddOutputFlag(command::Command& command) {
  auto output = std::make_shared<Output>();
  auto& flag = command.Flags().String(&output->format, "output", 'o', "", "Output format: json, table (default)");
  flag.completions = {"json", "table"};
  command.Flags().String(&output->expression, "jq", 0, "", "Filter JSON output using a jq expression");
  return output;
}

std::shared_ptr<Output> AddRecordsOutputFlag(command::Command& command, const RecordType& type, RecordShape record,
                                             std::string default_fields) {
  auto output = std::make_shared<Output>();
  output->records = true;
  output->record = std::move(record);
  output->command = &command;
  output->type = &type;
  auto& flag = command.Flags().String(
      &output->format, "output", 'o', "",
      "Output format: json, csv, tsv, table (default); in csv and tsv, text starting with =, +, -, @, tab or CR "
      "gets a leading ' against spreadsheet formulas (numbers never)");
  flag.completions = {"json", "csv", "tsv", "table"};
  command.Flags().String(&output->expression, "jq", 0, "", "Filter JSON output using a jq expression");
  const bool of_view = default_fields.empty();
  command.Flags()
      .String(&output->fields, "fields", 0, std::move(default_fields),
              of_view ? "Comma-separated fields for csv and tsv output (default: those of the list command)"
                      : "Comma-separated fields for csv and tsv output")
      .complete = [output] { return FieldNames(output->record); };
  command::Flag& json = command.Flags().String(&output->json_fields, "json", 0, "",
                                      "Output JSON of just these fields, comma-separated (owner gives a nested record "
                                      "whole, owner.fullName one of its fields)");
  json.complete = [output] { return FieldNames(output->type->fields); };
  // `--json` alone lists the fields.
  json.value_may_be_missing = true;
  return output;
}

Status ValidateOutputFlag(std::string& output) {
  if (output.empty()) output = "table";
  if (output == "json" || output == "table") return {};
  return Fail("invalid --output value {}: valid values are json, table", text::Quote(output));
}

namespace {

// The default of the --fields of the group's list, beside the command.
std::string ListFields(const command::Command& command) {
  if (command.Parent() == nullptr) return "";
  for (const auto& sibling : command.Parent()->Commands()) {
    if (sibling->Name() != "list") continue;
    if (const command::Flag* flag = sibling->Flags().Lookup("fields")) return flag->DefaultText();
  }
  return "";
}

Status ValidateFormat(Output& output) {
  if (!output.records) return ValidateOutputFlag(output.format);
  const bool json_fields = output.command->Changed("json");
  if (output.format.empty()) output.format = json_fields ? "json" : "table";
  if (output.format != "json" && output.format != "table" && !output.IsSeparated()) {
    return Fail("invalid --output value {}: valid values are json, csv, tsv, table", text::Quote(output.format));
  }
  if (json_fields) {
    if (!output.IsJSON()) return Fail("cannot use --json with --output {}", output.format);
    auto picked = SelectJSONFields(*output.type, output.json_fields);
    if (!picked) return Fail(picked.error());
    output.picked = std::move(*picked);
  }
  if (!output.IsSeparated()) {
    if (output.command->Changed("fields")) return Fail("cannot use --fields with --output {}", output.format);
    return {};
  }
  std::string fields = output.fields.empty() ? ListFields(*output.command) : output.fields;
  // Without a list beside it, a command shows every field.
  if (fields.empty()) {
    for (const Field& field : output.record) fields += (fields.empty() ? "" : ",") + field.name;
  }
  auto columns = SelectColumns(output.record, fields);
  if (!columns) return Fail(columns.error());
  output.columns = std::move(*columns);
  return {};
}

// `debug` lines on standard error, made visible when that is a terminal.
jq::Filter::DebugSink DebugLines(const iostreams::IOStreams& streams) {
  return [&streams](std::string_view line) {
    streams.ErrOut() << (streams.IsStderrTTY() ? text::Visible(line) : std::string(line)) << "\n";
    // In order with what the filter's `stderr` writes, which reaches the
    // descriptor at once.
    streams.ErrOut().flush();
  };
}

Status ValidateWith(Output& output, jq::Filter::DebugSink debug) {
  if (output.expression.empty()) return ValidateFormat(output);
  if (output.format.empty()) output.format = "json";
  if (auto status = ValidateFormat(output); !status) return status;
  if (!output.IsJSON()) return Fail("cannot use --jq with --output {}", output.format);
  auto filter = jq::Filter::Compile(output.expression, std::move(debug));
  if (!filter) return Fail(filter.error());
  output.filter = std::move(*filter);
  return {};
}

}  // namespace

Result<jq::Filter> CompileFilter(std::string_view expression, const iostreams::IOStreams& streams) {
  return jq::Filter::Compile(expression, DebugLines(streams));
}

Status ValidateOutputFlag(Output& output) { return ValidateWith(output, nullptr); }

Status ValidateOutputFlag(Output& output, iostreams::IOStreams& streams) {
  if (auto status = ValidateWith(output, DebugLines(streams)); !status) return status;
  if (output.IsJSON() || output.IsSeparated()) streams.Progress().Disable();
  output.terminal = streams.IsStdoutTTY();
  return {};
}

Status ValidateEnum(std::string_view flag, std::string_view value, const std::vector<std::string>& allowed) {
  if (std::ranges::find(allowed, value) != allowed.end()) return {};
  std::string list;
  for (const auto& item : allowed) list += (list.empty() ? "" : ", ") + item;
  return Fail("invalid --{} value {}: valid values are {}", flag, text::Quote(value), list);
}

}  // namespace vrn::cmdutil
