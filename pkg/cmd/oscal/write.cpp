/*
 * Serializes a document and delivers text, whole or in pieces, to the output stream or, when a
 * path is given, to the functions that replace a file.
 */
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

Status WriteDocument(cmdutil::Factory& factory, const std::function<Status(const TextSpill&)>& write,
                     const std::string& out) {
  if (!out.empty()) return ReplaceFileWith(out, write);
  std::ostream& stream = factory.IOStreams->Out();
  // Pieces reach the stream as they come, so those given before a failure have already been passed
  // on.
  return write([&](std::string_view piece) { stream << piece; });
}

}  // namespace vrn::cmd::oscal
