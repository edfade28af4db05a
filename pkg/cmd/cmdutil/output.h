#pragma once

// The output flags and enumeration checks shared by every record command.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/command/command.h"
#include "pkg/cli/error/error.h"
#include "pkg/cli/jq/filter.h"
#include "pkg/cmd/cmdutil/record.h"
#include "pkg/cmd/cmdutil/record_type.h"
#include "pkg/cmd/iostreams/iostreams.h"

namespace vrn::cmdutil {

// What the command line asked a command's output to be.
struct Output {
  std::string format;      // --output: "json", "csv", "tsv" or "table" once validated
  std::string expression;  // --jq: empty for none
  std::optional<jq::Filter> filter = {};  // compiled from the expression by ValidateOutputFlag
  // Standard output is a terminal: what the filter prints is shown there
  // as every human form is (text::Visible). Set by ValidateOutputFlag.
  bool terminal = false;

  // Of a list or a view (AddRecordsOutputFlag): csv and tsv are accepted,
  // their columns named by --fields among the fields of `record`.
  bool records = false;
  RecordShape record = {};
  std::string fields = {};                      // --fields: comma-separated
  const command::Command* command = nullptr;    // the one the flags are on
  std::vector<std::string> columns = {};        // set by ValidateOutputFlag for csv and tsv
  // --json: the fields of the declared type to select and print, in place
  // of the command's own record; `picked` is set by ValidateOutputFlag.
  const RecordType* type = nullptr;
  std::string json_fields = {};
  std::optional<RecordShape> picked = {};

  bool IsJSON() const { return format == "json"; }
  bool IsSeparated() const { return format == "csv" || format == "tsv"; }
};

// A --jq filter whose `debug` lines go to standard error, made visible when
// that is a terminal.
Result<jq::Filter> CompileFilter(std::string_view expression, const iostreams::IOStreams& streams);

// Registers --output/-o and --jq on the command; the values live as long as it.
std::shared_ptr<Output> AddOutputFlag(command::Command& command);

// The same with csv and tsv, for a list or a view of records of the shape,
// and --fields: the columns, by default `default_fields` (comma-separated).
// A view is given none: its columns by default are those of its group's
// list, the default of the --fields of the `list` beside it. And --json:
// JSON of just the fields named among those the type declares.
std::shared_ptr<Output> AddRecordsOutputFlag(command::Command& command, const RecordType& type, RecordShape record,
                                             std::string default_fields = {});

// Accepts json and table; an empty value becomes "table" in place.
Status ValidateOutputFlag(std::string& output);

// The same for both flags: a filter means JSON, so an empty --output becomes
// "json" with it and "table" is refused. The filter is compiled here, before
// the configuration is read, so a filter that cannot run sends nothing; so
// are the columns of csv and tsv chosen, and --fields refused with the other
// formats. --json means JSON as --jq does, and picks its fields here.
Status ValidateOutputFlag(Output& output);

// The same, for a command about to run: JSON is for a program to read, so
// its run draws no progress line on standard error. The filter is compiled
// for these streams (CompileFilter).
Status ValidateOutputFlag(Output& output, iostreams::IOStreams& streams);

// Accepts only one of the allowed values, exactly.
Status ValidateEnum(std::string_view flag, std::string_view value, const std::vector<std::string>& allowed);

}  // namespace vrn::cmdutil
