#include "pkg/cmd/cmdutil/output.h"

#include <algorithm>

#include "pkg/cli/text/quote.h"

namespace vrn::cmdutil {

std::shared_ptr<std::string> AddOutputFlag(command::Command& command) {
  auto output = std::make_shared<std::string>();
  auto& flag = command.Flags().String(output.get(), "output", 'o', "", "Output format: json, table (default)");
  flag.completions = {"json", "table"};
  return output;
}

Status ValidateOutputFlag(std::string& output) {
  if (output.empty()) output = "table";
  if (output == "json" || output == "table") return {};
  return Fail("invalid --output value {}: valid values are json, table", text::Quote(output));
}

Status ValidateEnum(std::string_view flag, std::string_view value,
                    const std::vector<std::string>& allowed) {
  if (std::ranges::find(allowed, value) != allowed.end()) return {};
  std::string list;
  for (const auto& item : allowed) list += (list.empty() ? "" : ", ") + item;
  return Fail("invalid --{} value {}: valid values are {}", flag, text::Quote(value), list);
}

}  // namespace vrn::cmdutil
