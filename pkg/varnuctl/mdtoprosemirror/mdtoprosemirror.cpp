#include "pkg/varnuctl/mdtoprosemirror/mdtoprosemirror.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "pkg/cli/command/args.h"
#include "pkg/cli/text/visible.h"
#include "pkg/cmd/iostreams/read_all.h"
#include "pkg/prosemirror/markdown.h"

namespace vrn::varnuctl::mdtoprosemirror {
namespace {

struct Options {
  std::string content;
  bool strict = false;
};

// The system's reason in lower case, as standard input's failures give it.
std::string Reason(int error_number) {
  std::string reason = std::strerror(error_number);
  if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z') reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
  return reason;
}

// The whole file; a failure names it: "cannot read notes.md: no such file or
// directory".
Result<std::string> ReadFile(const std::string& path) {
  auto fail = [&path](int error_number) {
    return Fail("cannot read {}: {}", text::Visible(path), Reason(error_number));
  };
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error_number = errno;
      close(fd);
      return fail(error_number);
    }
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return text;
}

// The Markdown from the flag, the file argument, or standard input ("-" or
// no argument). An empty flag counts as not given.
Result<std::string> ReadMarkdown(Options& opts, const command::Args& args, const iostreams::IOStreams& io) {
  if (!opts.content.empty()) {
    if (!args.empty()) return Fail("cannot use --content with a file argument");
    return std::move(opts.content);
  }
  if (!args.empty() && args[0] != "-") return ReadFile(args[0]);
  // At a terminal nothing else shows that the command waits for the text.
  if (io.IsStdinTTY()) io.ErrOut() << "Reading markdown from standard input; end it with Ctrl+D\n";
  auto read = iostreams::ReadAll(io.In());
  if (!read) return Fail(Wrap("cannot read from stdin", std::move(read.error())));
  return read;
}

}  // namespace

std::unique_ptr<command::Command> NewCmdMdToProsemirror(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "md-to-prosemirror [<file>]";
  cmd->Short = "Convert markdown to ProseMirror JSON";
  cmd->Long =
      "Convert markdown to ProseMirror JSON, printed on one line.\n"
      "\n"
      "The markdown comes from <file>, or from --content, or from standard input when <file> is \"-\"\n"
      "or neither is given. A <file> and --content together are an error.\n"
      "\n"
      "Markdown that the document cannot hold is told of on standard error, once per kind, with the\n"
      "line where it first occurs: a table, a task-list box or a footnote is kept as plain text, and\n"
      "an HTML block is left out. With --strict any of them is an error and nothing is printed.";
  cmd->Example =
      "  # Convert a file\n"
      "  varnuctl md-to-prosemirror document.md\n"
      "\n"
      "  # Convert from flag\n"
      "  varnuctl md-to-prosemirror --content \"# Hello\"\n"
      "\n"
      "  # Convert from stdin\n"
      "  echo \"# Hello\" | varnuctl md-to-prosemirror\n"
      "\n"
      "  # Upload only a document that keeps all of its markdown\n"
      "  varnuctl md-to-prosemirror --strict document.md | vrn document-version update-content --id <version-id>";
  cmd->ArgsRule = command::args::AtMost(1);
  auto opts = std::make_shared<Options>();
  cmd->Flags().String(&opts->content, "content", 0, "",
                      "Markdown content to convert (reads from stdin if not provided)");
  cmd->Flags().Bool(&opts->strict, "strict", 0, false, "Fail on markdown that the document cannot hold");
  cmd->Run = [&factory, opts](command::Command&, const command::Args& args) -> Status {
    auto markdown = ReadMarkdown(*opts, args, *factory.IOStreams);
    if (!markdown) return Fail(markdown.error());
    std::vector<prosemirror::Loss> losses;
    auto json = prosemirror::MarkdownToJSON(*markdown, losses);
    if (!json) return Fail(json.error());
    std::ostream& err = factory.IOStreams->ErrOut();
    for (const auto& loss : losses) {
      err << fmt::format("warning: line {}: {}\n", loss.line, prosemirror::Describe(loss.kind));
    }
    if (opts->strict && !losses.empty()) {
      return Fail("the document cannot hold all of the markdown, and --strict is given");
    }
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
