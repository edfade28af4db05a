#include "pkg/cmd/oscal/write.h"

#include "pkg/cli/json/writer.h"
#include "pkg/cmd/oscal/out_file.h"

namespace vrn::cmd::oscal {

Result<std::string> DocumentText(const cmdutil::Json& document) {
  std::string text;
  if (auto status = json::Append(text, document, 2); !status) return Fail(Wrap("cannot marshal JSON", status.error()));
  text += '\n';
  return text;
}

Status WriteDocument(cmdutil::Factory& factory, const std::string& text, const std::string& out) {
  if (!out.empty()) return ReplaceFile(out, text);
  factory.IOStreams->Out() << text;
  return {};
}

}  // namespace vrn::cmd::oscal
