#pragma once

// For tests: the selection set of a GraphQL document as a tree, and the
// check that a document selects every field a command reads from its answer
// (Command::Reads). The parser knows what the program's fixed documents
// hold: an operation header, fields with aliases, arguments and directives
// (skipped), nested selection sets and inline fragments ("... on Risk").

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/command/command.h"
#include "pkg/cli/error/error.h"

namespace vrn::cmdutil::testing {

struct Selection {
  std::string key;  // the answer's member (the alias when there is one), or "... on Type"
  std::vector<Selection> selections;
};

class SelectionParser {
 public:
  explicit SelectionParser(std::string_view text) : text_(text) {}

  // The operation's selection set, under a root with an empty key.
  Result<Selection> Parse() {
    // The header ("query($id: ID!)") ends where the selection set begins.
    while (Peek() != "{") {
      if (Peek().empty()) return Fail("no selection set");
      if (Peek() == "(") {
        if (auto status = SkipBalanced("(", ")"); !status) return Fail(status.error());
      } else {
        Next();
      }
    }
    Selection root;
    if (auto status = ParseSet(root); !status) return Fail(status.error());
    if (!Peek().empty()) return Fail("text after the selection set: {}", Peek());
    return root;
  }

 private:
  Status ParseSet(Selection& parent) {
    Next();  // {
    while (Peek() != "}") {
      if (Peek().empty()) return Fail("unclosed selection set under {}", parent.key);
      Selection selection;
      if (Peek() == "...") {
        Next();
        if (Next() != "on") return Fail("only inline fragments are understood, under {}", parent.key);
        selection.key = "... on " + std::string(Next());
      } else {
        selection.key = std::string(Next());
        if (!IsName(selection.key)) return Fail("unexpected {} under {}", selection.key, parent.key);
        if (Peek() == ":") {  // an alias names the member
          Next();
          Next();
        }
        if (Peek() == "(") {
          if (auto status = SkipBalanced("(", ")"); !status) return status;
        }
      }
      while (Peek() == "@") {
        Next();
        Next();
        if (Peek() == "(") {
          if (auto status = SkipBalanced("(", ")"); !status) return status;
        }
      }
      if (Peek() == "{") {
        if (auto status = ParseSet(selection); !status) return status;
      }
      parent.selections.push_back(std::move(selection));
    }
    Next();  // }
    return {};
  }

  Status SkipBalanced(std::string_view open, std::string_view close) {
    int depth = 0;
    do {
      std::string_view token = Next();
      if (token.empty()) return Fail("unclosed {}", open);
      if (token == open) ++depth;
      if (token == close) --depth;
    } while (depth > 0);
    return {};
  }

  static bool IsName(std::string_view token) {
    return !token.empty() && (std::isalpha(static_cast<unsigned char>(token[0])) || token[0] == '_');
  }

  std::string_view Peek() {
    size_t saved = at_;
    std::string_view token = Next();
    at_ = saved;
    return token;
  }

  // Names, strings, "..." and single punctuators; commas and comments are
  // white space, as GraphQL has it. Empty at the end.
  std::string_view Next() {
    while (at_ < text_.size()) {
      char c = text_[at_];
      if (c == '#') {
        while (at_ < text_.size() && text_[at_] != '\n') ++at_;
      } else if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
        ++at_;
      } else {
        break;
      }
    }
    size_t start = at_;
    if (at_ >= text_.size()) return {};
    char c = text_[at_];
    if (text_.substr(at_, 3) == "...") {
      at_ += 3;
    } else if (c == '"') {
      for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_) {
        if (text_[at_] == '\\') ++at_;
      }
      ++at_;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') {
      while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_' ||
                                    text_[at_] == '.' || text_[at_] == '-')) {
        ++at_;
      }
    } else {
      ++at_;
    }
    return text_.substr(start, std::min(at_, text_.size()) - start);
  }

  std::string_view text_;
  size_t at_ = 0;
};

// The selection under `parent` that a step of a read's path names exactly.
inline const Selection* Step(const Selection& parent, std::string_view key) {
  for (const Selection& selection : parent.selections) {
    if (selection.key == key) return &selection;
  }
  return nullptr;
}

// A field of a record: selected in the set itself or in an inline fragment
// of it (a nested record may be an interface's type, read the same way).
inline const Selection* FieldOf(const Selection& parent, std::string_view name) {
  if (const Selection* field = Step(parent, name)) return field;
  for (const Selection& selection : parent.selections) {
    if (!selection.key.starts_with("... on ")) continue;
    if (const Selection* field = FieldOf(selection, name)) return field;
  }
  return nullptr;
}

// What `read` takes from its document's answer and the document does not
// select, each as "path: field" ("node/... on Risk: owner.fullName"); a path
// that is not selected is one entry with no field. Empty when all is there.
inline Result<std::vector<std::string>> Unselected(const command::DocumentRead& read) {
  auto root = SelectionParser(read.document).Parse();
  if (!root) return Fail(root.error());
  std::string where;
  const Selection* record = &*root;
  for (const std::string& step : read.path) {
    where += (where.empty() ? "" : "/") + step;
    record = Step(*record, step);
    if (!record) return std::vector<std::string>{where};
  }
  std::vector<std::string> missing;
  for (const std::string& field : read.fields) {
    const Selection* at = record;
    for (size_t start = 0; at && start <= field.size();) {
      size_t dot = field.find('.', start);
      if (dot == std::string::npos) dot = field.size();
      at = FieldOf(*at, std::string_view(field).substr(start, dot - start));
      start = dot + 1;
    }
    if (!at) missing.push_back(where + ": " + field);
  }
  return missing;
}

}  // namespace vrn::cmdutil::testing
