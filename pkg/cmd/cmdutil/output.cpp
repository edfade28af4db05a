#include "pkg/cmd/cmdutil/output.h"

#include <algorithm>

#include "pkg/cli/text/quote.h"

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

Status ValidateOutputFlag(Output& output) {
  if (output.expression.empty()) return ValidateOutputFlag(output.format);
  if (output.format.empty()) output.format = "json";
  if (auto status = ValidateOutputFlag(output.format); !status) return status;
  if (!output.IsJSON()) return Fail("cannot use --jq with --output {}", output.format);
  auto filter = jq::Filter::Compile(output.expression);
  if (!filter) return Fail(filter.error());
  output.filter = std::move(*filter);
  return {};
}

Status ValidateOutputFlag(Output& output, iostreams::IOStreams& streams) {
  if (auto status = ValidateOutputFlag(output); !status) return status;
  if (output.IsJSON()) streams.Progress().Disable();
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
