/*
 * Reads one GraphQL list answer in a single pass and hands each record to the caller's sink as
 * soon as it is decoded. Control goes down the answer's nesting: the envelope gives the data value
 * to PageRead, which descends through the node and its connection to the edges and page info,
 * skipping other members. Faults found on the way are held back until the envelope's own errors
 * have been checked, and only then does End return the page or the held fault.
 */
#include "pkg/cmd/evidence/list_page.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "pkg/cli/api/envelope.h"

namespace vrn::cmd::evidence {
namespace {

using json::Reader;
using json::Token;
using json::TokenKind;

// JSON text without the blanks between its tokens: a list field's cell, which
// the decoder lays out as the record's text is laid out, as CSV shows it.
void Compact(std::string& text) {
  // Works in place: kept never passes the character being read, so nothing unread is overwritten.
  // Only spaces and newlines outside strings go, so [1,\n  "a b"] becomes [1,"a b"].
  size_t kept = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      // The character after a backslash is taken as it is, so in "a\" b" the inner quote does not
      // end the string and the blank after it stays.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == ' ' || c == '\n') {
      continue;
    } else if (c == '"') {
      in_string = true;
    }
    text[kept++] = c;
  }
  text.resize(kept);
}

class PageRead {
 public:
  PageRead(const EvidenceList& list, const std::string& parent_id, cmdutil::RecordDecoder& decoder,
           const RecordSink& sink)
      : list_(list), parent_id_(parent_id), decoder_(decoder), sink_(sink) {}

  // The `data` value; faults are kept for after the envelope is read.
  void Data(Reader& reader, const Token& first) {
    // Each call starts afresh, so what an earlier call found does not mix into the result. Records
    // already given to the sink are not taken back.
    page_ = {};
    node_found_ = false;
    fault_.reset();
    sink_fault_.reset();
    Status read = Object(reader, first, "data", [&](const Token& key, const Token& value) -> Status {
      if (json::KeyIs(key, "node")) return Node(reader, value);
      return Skip(reader, value);
    });
    if (!read && !fault_) fault_ = read.error();
  }

  Result<ListPage> End() const {
    // Tested first because a sink's failure also ends the read and so lands in fault_ too; the
    // other order would wrap it as a parse error.
    if (sink_fault_) return Fail(*sink_fault_);
    if (fault_) return Fail(Wrap("cannot parse response", *fault_));
    // Reached when data is null, has no node, or has a null node.
    if (!node_found_) {
      return Fail(Wrap("cannot parse response", Error(fmt::format("{} {} not found", Thing(), parent_id_))));
    }
    return page_;
  }

 private:
  std::string Thing() const {
    if (list_.parent_type == "Organization") return "organization";
    if (list_.parent_type == "Framework") return "framework";
    return "statement of applicability";
  }

  // A null counts as an object without members: it succeeds and on_member is not called. A null
  // connection therefore gives a page with zero edges, not a fault.
  template <class OnMember>
  Status Object(Reader& reader, const Token& first, std::string_view what, OnMember on_member) {
    if (json::IsNull(first)) return {};
    if (first.kind != TokenKind::kBeginObject) return Fail("{} is {}, not an object", what, json::TypeName(first));
    return reader.ForEachMember(on_member);
  }

  static Status Skip(Reader& reader, const Token& value) {
    auto skipped = reader.Skip(value);
    if (!skipped) return Fail(skipped.error());
    return {};
  }

  Status Node(Reader& reader, const Token& first) {
    if (json::IsNull(first)) return {};
    // Set before the type is checked, so a node of the wrong type is reported as such and not as
    // missing.
    node_found_ = true;
    return Object(reader, first, "node", [&](const Token& key, const Token& value) -> Status {
      if (json::KeyIs(key, list_.connection)) return Connection(reader, value);
      return Skip(reader, value);
    });
  }

  Status Connection(Reader& reader, const Token& first) {
    return Object(reader, first, list_.connection, [&](const Token& key, const Token& value) -> Status {
      if (json::KeyIs(key, "edges")) return Edges(reader, value);
      if (json::KeyIs(key, "pageInfo")) return PageInfo(reader, value);
      return Skip(reader, value);
    });
  }

  Status Edges(Reader& reader, const Token& first) {
    if (json::IsNull(first)) return {};
    if (first.kind != TokenKind::kBeginArray) return Fail("edges is {}, not a list", json::TypeName(first));
    for (;;) {
      Result<Token> edge = reader.Next();
      if (!edge) return Fail(edge.error());
      if (edge->kind == TokenKind::kEndArray) return {};
      // Counted before the edge is read, so a null edge or one without a node still counts though
      // no record reaches the sink.
      ++page_.edges;
      Status read = Object(reader, *edge, "an edge", [&](const Token& key, const Token& value) -> Status {
        if (!json::KeyIs(key, "node")) return Skip(reader, value);
        // text_ and cells_ are reused from record to record, so a sink must copy what it wants to
        // keep.
        text_.clear();
        if (Status decoded = decoder_.Decode(reader, value, text_, &cells_); !decoded) return decoded;
        for (std::string& cell : cells_) {
          // A string cell starts with its quote, so it is left alone even when its content looks
          // like a list.
          if (!cell.empty() && (cell.front() == '[' || cell.front() == '{')) Compact(cell);
        }
        if (Status kept = sink_(text_, cells_); !kept) {
          sink_fault_ = kept.error();
          return kept;
        }
        return {};
      });
      if (!read) return read;
    }
  }

  Status PageInfo(Reader& reader, const Token& first) {
    return Object(reader, first, "pageInfo", [&](const Token& key, const Token& value) -> Status {
      if (json::KeyIs(key, "hasNextPage")) {
        // Null needs its own test, or it would pass as a literal and read as false, ending the
        // list early.
        if (value.kind != TokenKind::kLiteral || json::IsNull(value)) return Fail("hasNextPage is not a bool");
        page_.pageInfo.hasNextPage = value.text == "true";
        return {};
      }
      if (json::KeyIs(key, "endCursor")) {
        if (json::IsNull(value)) {
          page_.pageInfo.endCursor.reset();
        } else if (value.kind == TokenKind::kString) {
          page_.pageInfo.endCursor = nlohmann::json::parse(value.text).get<std::string>();
        } else {
          return Fail("endCursor is {}, not a string", json::TypeName(value));
        }
        return {};
      }
      return Skip(reader, value);
    });
  }

  const EvidenceList& list_;
  const std::string& parent_id_;
  cmdutil::RecordDecoder& decoder_;
  const RecordSink& sink_;
  ListPage page_;
  bool node_found_ = false;
  std::optional<Error> fault_, sink_fault_;
  std::string text_;
  std::vector<std::string> cells_;
};

}  // namespace

Result<ListPage> ReadListPage(std::string_view body, const EvidenceList& list, const std::string& parent_id,
                              cmdutil::RecordDecoder& decoder, const RecordSink& sink) {
  PageRead read(list, parent_id, decoder, sink);
  auto errors = api::ReadEnvelope(body, [&](Reader& reader, const Token& first) { read.Data(reader, first); });
  if (!errors) return Fail(Wrap("cannot parse GraphQL response", errors.error()));
  // Checked before End, since an error answer may carry null data, which End would report as a
  // node not found. By now the sink may already have received records, even when the call fails.
  if (Status answered = api::CheckErrors(*errors); !answered) return Fail(answered.error());
  return read.End();
}

}  // namespace vrn::cmd::evidence
