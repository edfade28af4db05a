#include "pkg/cmd/cmdutil/print_json.h"

#include "pkg/cli/json/writer.h"

namespace vrn::cmdutil {

Status PrintJSON(std::ostream& out, const Json& value) {
  std::string text;
  if (auto status = json::Append(text, value, 2); !status) {
    return Fail(Wrap("cannot marshal JSON", status.error()));
  }
  text += '\n';
  out << text;
  return {};
}

}  // namespace vrn::cmdutil
