#include "pkg/cmd/api/pages.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "pkg/cli/json/exception_text.h"

namespace vrn::cmd::api {
namespace {

bool IsNameChar(char c) {
  return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A walk over GraphQL text that knows just enough of the grammar to step
// over what cannot hold a variable: blanks, commas, comments and strings.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return text_[pos_]; }

  void SkipIgnored() {
    while (!AtEnd()) {
      char c = Peek();
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',') {
        ++pos_;
      } else if (c == '#') {
        while (!AtEnd() && Peek() != '\n' && Peek() != '\r') ++pos_;
      } else {
        return;
      }
    }
  }

  // Steps over a string that starts here: a block string ends at the next
  // """ that is not escaped, any other string at its unescaped quote or at
  // the end of its line.
  void SkipString() {
    if (text_.substr(pos_, 3) == "\"\"\"") {
      pos_ += 3;
      while (!AtEnd() && text_.substr(pos_, 3) != "\"\"\"") {
        pos_ += text_.substr(pos_, 4) == "\\\"\"\"" ? 4 : 1;
      }
      pos_ = std::min(pos_ + 3, text_.size());
      return;
    }
    ++pos_;
    while (!AtEnd() && Peek() != '"' && Peek() != '\n' && Peek() != '\r') {
      pos_ += Peek() == '\\' ? 2 : 1;
    }
    if (!AtEnd()) ++pos_;
  }

  std::string_view Name() {
    size_t begin = pos_;
    while (!AtEnd() && IsNameChar(Peek())) ++pos_;
    return text_.substr(begin, pos_ - begin);
  }

  void Advance() { ++pos_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

void CollectConnections(const nlohmann::json& value, std::vector<const nlohmann::json*>& found) {
  if (value.is_object()) {
    if (value.contains("pageInfo")) found.push_back(&value);
    for (const auto& member : value) CollectConnections(member, found);
  } else if (value.is_array()) {
    for (const auto& element : value) CollectConnections(element, found);
  }
}

}  // namespace

bool DeclaresVariable(std::string_view query, std::string_view name) {
  Lexer lexer(query);
  for (lexer.SkipIgnored(); !lexer.AtEnd(); lexer.SkipIgnored()) {
    char c = lexer.Peek();
    if (c == '"') {
      lexer.SkipString();
    } else if (c == '$') {
      lexer.Advance();
      lexer.SkipIgnored();
      if (lexer.Name() != name) continue;
      lexer.SkipIgnored();
      if (!lexer.AtEnd() && lexer.Peek() == ':') return true;
    } else if (IsNameChar(c)) {
      lexer.Name();  // a name such as after_cursor is one token, never a variable
    } else {
      lexer.Advance();
    }
  }
  return false;
}

Result<Page> FindPage(std::string_view data) {
  try {
    std::vector<const nlohmann::json*> connections;
    // The scanner has checked the answer and bounded its depth already.
    const nlohmann::json answer = data.empty() ? nlohmann::json() : nlohmann::json::parse(data);
    CollectConnections(answer, connections);
    if (connections.empty()) return Fail("cannot paginate: no object in the answer holds pageInfo");
    if (connections.size() > 1) {
      return Fail(
          "cannot paginate: {} objects in the answer hold pageInfo; select it on one connection only",
          connections.size());
    }
    const nlohmann::json& connection = *connections.front();
    const nlohmann::json& info = connection.at("pageInfo");
    if (!info.is_object() || !info.contains("hasNextPage") || !info.contains("endCursor")) {
      return Fail("cannot paginate: pageInfo must select hasNextPage and endCursor");
    }
    Page page;
    page.info = info.get<vrn::api::PageInfo>();
    if (auto edges = connection.find("edges"); edges != connection.end()) {
      page.empty = edges->is_null() || (edges->is_array() && edges->empty());
    }
    return page;
  } catch (const nlohmann::json::exception& e) {
    return Fail(Wrap("cannot parse response", Error(json::ExceptionText(e))));
  }
}

}  // namespace vrn::cmd::api
