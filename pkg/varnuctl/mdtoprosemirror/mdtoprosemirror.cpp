#include "pkg/varnuctl/mdtoprosemirror/mdtoprosemirror.h"

#include <ostream>
#include <string>

#include "pkg/cmd/iostreams/read_all.h"
#include "pkg/prosemirror/markdown.h"

namespace vrn::varnuctl::mdtoprosemirror {
namespace {

struct Options {
  std::string content;
};

}  // namespace

std::unique_ptr<command::Command> NewCmdMdToProsemirror(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "md-to-prosemirror";
  cmd->Short = "Convert markdown to ProseMirror JSON";
  cmd->Example =
      "  # Convert from flag\n"
      "  varnuctl md-to-prosemirror --content \"# Hello\"\n"
      "\n"
      "  # Convert from stdin\n"
      "  echo \"# Hello\" | varnuctl md-to-prosemirror\n"
      "\n"
      "  # Convert from file\n"
      "  varnuctl md-to-prosemirror < document.md";
  auto opts = std::make_shared<Options>();
  cmd->Flags().String(&opts->content, "content", 0, "",
                      "Markdown content to convert (reads from stdin if not provided)");
  cmd->Run = [&factory, opts](command::Command&, const command::Args&) -> Status {
    std::string markdown;
    if (!opts->content.empty()) {
      markdown = std::move(opts->content);
    } else {
      auto read = iostreams::ReadAll(factory.IOStreams->In());
      if (!read) return Fail(Wrap("cannot read from stdin", std::move(read.error())));
      markdown = std::move(*read);
    }
    auto json = prosemirror::MarkdownToJSON(markdown);
    if (!json) return Fail(json.error());
    // One write of the whole line: a large document goes out in one piece.
    json->push_back('\n');
    std::ostream& out = factory.IOStreams->Out();
    out.write(json->data(), static_cast<std::streamsize>(json->size())).flush();
    // A filter that loses its output must not report success.
    if (!out) return Fail("cannot write to stdout");
    return {};
  };
  return cmd;
}

}  // namespace vrn::varnuctl::mdtoprosemirror
