#include "pkg/cmd/cmdutil/output.h"

#include <algorithm>

#include "pkg/cli/text/quote.h"
#include "pkg/cli/text/visible.h"

namespace vrn::cmdutil {

std::shared_ptr<Output> AddOutputFlag(command::Command& command) {
  auto output = std::make_shared<Output>();
  auto& flag = command.Flags().String(&output->format, "output", 'o', "", "Output format: json, table (default)");
  flag.completions = {"json", "table"};
  command.Flags().String(&output->expression, "jq", 0, "", "Filter JSON output using a jq expression");
  return output;
}

Status ValidateOutputFlag(std::string& output) {
  if (output.empty()) output = "table";
  if (output == "json" || output == "table") return {};
  return Fail("invalid --output value {}: valid values are json, table", text::Quote(output));
}

namespace {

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
  if (output.expression.empty()) return ValidateOutputFlag(output.format);
  if (output.format.empty()) output.format = "json";
  if (auto status = ValidateOutputFlag(output.format); !status) return status;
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
  if (output.IsJSON()) streams.Progress().Disable();
  output.terminal = streams.IsStdoutTTY();
  return {};
}

Status ValidateEnum(std::string_view flag, std::string_view value,
                    const std::vector<std::string>& allowed) {
  if (std::ranges::find(allowed, value) != allowed.end()) return {};
  std::string list;
  for (const auto& item : allowed) list += (list.empty() ? "" : ", ") + item;
  return Fail("invalid --{} value {}: valid values are {}", flag, text::Quote(value), list);
}

}  // namespace vrn::cmdutil
