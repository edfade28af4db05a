/*
 * Counts records with a small state machine that takes one byte at a time. Its state lives in
 * members between calls of Feed, so the input may be split anywhere, even inside an escape. It
 * does not validate the text.
 */
#include "pkg/cmd/evidence/record_count.h"

namespace vrn::cmd::evidence {

void RecordCount::Feed(std::string_view bytes) {
  for (char c : bytes) format_ == Format::kJSON ? FeedJSON(c) : FeedCSV(c);
}

int64_t RecordCount::count() const {
  if (format_ == Format::kJSON) return count_;
  // A last row without a line break is still open and counts: "id\n1" gives 1 + 1 rows, less the
  // header 1.
  const int64_t rows = rows_ + (row_open_ ? 1 : 0);
  return rows > 0 ? rows - 1 : 0;  // the header is no record
}

void RecordCount::FeedJSON(char c) {
  if (in_string_) {
    if (escaped_) {
      escaped_ = false;
    } else if (c == '\\') {
      escaped_ = true;
    } else if (c == '"') {
      in_string_ = false;
    }
    return;
  }
  if (c == ' ' || c == '\n' || c == '\r' || c == '\t') return;
  // This stands before the switch because an opening bracket there raises depth_, and the element
  // it begins would be missed.
  if (depth_ == 1 && awaiting_element_ && c != ']') {
    ++count_;
    awaiting_element_ = false;
  }
  switch (c) {
    case '"': in_string_ = true; break;
    case '[':
    case '{':
      if (++depth_ == 1) top_is_list_ = awaiting_element_ = c == '[';
      break;
    case ']':
    case '}': --depth_; break;
    case ',':
      if (depth_ == 1) awaiting_element_ = top_is_list_;
      break;
    default: break;
  }
}

void RecordCount::FeedCSV(char c) {
  if (c == '"') {
    // A doubled quote inside a quoted field closes and opens again: the
    // same state in the end.
    in_quotes_ = !in_quotes_;
    row_open_ = true;
  } else if (c == '\n' && !in_quotes_) {
    ++rows_;
    row_open_ = false;
  } else if (c != '\r' || in_quotes_) {
    row_open_ = true;
  }
}

}  // namespace vrn::cmd::evidence
