#pragma once

// Counting the records of a package's data file while its bytes go by, for a
// check that needs no more than one pass and no copy of the file: the
// elements of a JSON list, or the rows after the header of a CSV file.

#include <cstdint>
#include <string_view>

namespace vrn::cmd::evidence {

class RecordCount {
 public:
  enum class Format { kJSON, kCSV };
  explicit RecordCount(Format format) : format_(format) {}

  void Feed(std::string_view bytes);
  // The records counted; for JSON, the elements of the outermost list.
  int64_t count() const;

 private:
  void FeedJSON(char c);
  void FeedCSV(char c);

  Format format_;
  int64_t count_ = 0;
  // JSON: the nesting, and whether a string or an escape is open; whether
  // the next value at the list's level begins an element.
  int depth_ = 0;
  bool in_string_ = false;
  bool escaped_ = false;
  bool awaiting_element_ = false;
  bool top_is_list_ = false;
  // CSV: whether a quoted field is open and whether the current row holds anything.
  bool in_quotes_ = false;
  bool row_open_ = false;
  int64_t rows_ = 0;
};

}  // namespace vrn::cmd::evidence
