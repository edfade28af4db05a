#include <fmt/format.h>

#include "pkg/cli/json/reader.h"
#include "pkg/cmd/cmdutil/file_twin.h"
#include "pkg/cmd/cmdutil/mutation.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/documentversion/documentversion.h"
#include "pkg/cmd/iostreams/iostreams.h"
#include "pkg/cmd/iostreams/read_all.h"
#include "pkg/prosemirror/markdown.h"

namespace vrn::cmd::documentversion {
namespace {

const char* const kUpdateDocumentVersionContent = R"(
mutation($input: UpdateDocumentVersionContentInput!) {
  updateDocumentVersionContent(input: $input) {
    content
  }
}
)";

struct Options {
  std::string id, content, from_markdown;
};

// The document text to send: converted Markdown, else the JSON given as it
// is, else whatever standard input holds. Only standard input can give an
// empty text, as an empty flag counts as not given.
Result<std::string> ChooseContent(const Options& opts, const iostreams::IOStreams& io) {
  if (!opts.from_markdown.empty()) return prosemirror::MarkdownToJSON(opts.from_markdown);
  if (!opts.content.empty()) return opts.content;
  // At a terminal nothing else shows that the command waits for the text.
  if (io.IsStdinTTY()) {
    io.ErrOut() << "Reading the content from standard input; end it with Ctrl+D\n";
  }
  auto text = iostreams::ReadAll(io.In());
  if (!text) return Fail(Wrap("cannot read from stdin", std::move(text.error())));
  return text;
}

Error NotADocument(std::string_view why) { return Error(fmt::format("content is not a rich-text document: {}", why)); }

// The platform replaces the version's content with whatever it is sent, and
// some platforms store any text: only a JSON object whose "type" is "doc"
// may go. The text itself is sent as it was given.
Status CheckRichTextDocument(std::string_view content) {
  json::Reader reader(content);
  Result<json::Token> root = reader.Next();
  if (!root) return Fail(NotADocument(root.error().message()));
  if (root->kind != json::TokenKind::kBeginObject) {
    return Fail(NotADocument(fmt::format("its root is {}, not an object", json::TypeName(*root))));
  }
  bool is_doc = false, other_type = false;
  Status read = reader.ForEachMember([&](const json::Token& key, const json::Token& value) -> Status {
    if (json::KeyIs(key, "type")) {
      const bool doc = value.kind == json::TokenKind::kString && json::Unquote(value.text) == "doc";
      is_doc = is_doc || doc;
      other_type = other_type || !doc;
    }
    auto skipped = reader.Skip(value);
    if (!skipped) return Fail(skipped.error());
    return {};
  });
  if (read) {
    Result<json::Token> end = reader.Next();
    if (!end) read = Fail(end.error());
  }
  if (!read) return Fail(NotADocument(read.error().message()));
  if (!is_doc || other_type) return Fail(NotADocument("its root's \"type\" is not \"doc\""));
  return {};
}

}  // namespace

std::unique_ptr<command::Command> NewCmdUpdateContent(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "update-content";
  cmd->Short = "Update document version content";
  cmd->Example =
      "  # Update with ProseMirror JSON\n"
      "  vrn document-version update-content --id <version-id> --content '{\"type\":\"doc\",...}'\n"
      "\n"
      "  # Update from markdown\n"
      "  vrn document-version update-content --id <version-id> --from-markdown \"# Hello\"\n"
      "\n"
      "  # Update from a Markdown file\n"
      "  vrn document-version update-content --id <version-id> --from-markdown-file policy.md\n"
      "\n"
      "  # Update from stdin\n"
      "  cat content.json | vrn document-version update-content --id <version-id>";
  auto opts = std::make_shared<Options>();
  cmd->Flags().String(&opts->id, "id", 0, "", "Document version ID (required)");
  cmd->Flags().String(&opts->content, "content", 0, "", "ProseMirror JSON content");
  cmd->Flags().String(&opts->from_markdown, "from-markdown", 0, "", "Markdown content to convert and upload");
  auto twins = std::make_shared<cmdutil::FileTwins>();
  twins->Add(*cmd, "content", &opts->content);
  twins->Add(*cmd, "from-markdown", &opts->from_markdown);
  cmd->MarkFlagRequired("id");
  auto output = cmdutil::AddOutputFlag(*cmd);
  cmd->Run = [&factory, opts, twins, output](command::Command& self, const command::Args&) -> Status {
    if (auto status = cmdutil::ValidateOutputFlag(*output, *factory.IOStreams); !status) return status;
    // A missing sign-in is reported before the content is looked at.
    auto session = cmdutil::NewSession(factory);
    if (!session) return Fail(session.error());
    if (auto status = twins->Read(self, factory.IOStreams->In()); !status) return status;
    auto content = ChooseContent(*opts, *factory.IOStreams);
    if (!content) return Fail(content.error());
    // An empty input is most often a pipeline whose first command failed;
    // sending it would wipe the document.
    if (content->find_first_not_of(" \t\r\n") == std::string::npos) {
      return Fail(
          "content is empty; pass --content or --from-markdown, or pipe the document on standard "
          "input");
    }
    if (auto document = CheckRichTextDocument(*content); !document) return document;
    // The document travels as JSON text inside a string, not as an object.
    api::Variables input = {{"id", opts->id}, {"content", std::move(*content)}};
    auto answer = cmdutil::Mutate(*session, kUpdateDocumentVersionContent, input,
                                  {"updateDocumentVersionContent"}, {cmdutil::Text("content")});
    if (!answer) return Fail(answer.error());
    return cmdutil::PrintOutcome(factory.IOStreams->Out(), *output, *answer,
                                 fmt::format("Updated document version content {}\n", opts->id));
  };
  cmd->Documents = {kUpdateDocumentVersionContent};
  return cmd;
}

}  // namespace vrn::cmd::documentversion
