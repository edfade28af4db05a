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
#include "pkg/cmd/iostreams/iostreams.h"

namespace vrn::cmdutil {

// What the command line asked a command's output to be.
struct Output {
  std::string format;      // --output: "json" or "table" once validated
  std::string expression;  // --jq: empty for none
  std::optional<jq::Filter> filter = {};  // compiled from the expression by ValidateOutputFlag
  // Standard output is a terminal: what the filter prints is shown there
  // as every human form is (text::Visible). Set by ValidateOutputFlag.
  bool terminal = false;

  bool IsJSON() const { return format == "json"; }
};

// A --jq filter whose `debug` lines go to standard error, made visible when
// that is a terminal.
Result<jq::Filter> CompileFilter(std::string_view expression, const iostreams::IOStreams& streams);

// Registers --output/-o and --jq on the command; the values live as long as it.
std::shared_ptr<Output> AddOutputFlag(command::Command& command);

// Accepts json and table; an empty value becomes "table" in place.
Status ValidateOutputFlag(std::string& output);

// The same for both flags: a filter means JSON, so an empty --output becomes
// "json" with it and "table" is refused. The filter is compiled here, before
// the configuration is read, so a filter that cannot run sends nothing.
Status ValidateOutputFlag(Output& output);

// The same, for a command about to run: JSON is for a program to read, so
// its run draws no progress line on standard error. The filter is compiled
// for these streams (CompileFilter).
Status ValidateOutputFlag(Output& output, iostreams::IOStreams& streams);

// Accepts only one of the allowed values, exactly.
Status ValidateEnum(std::string_view flag, std::string_view value,
                    const std::vector<std::string>& allowed);

}  // namespace vrn::cmdutil
