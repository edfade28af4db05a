#pragma once

// Decoding records straight from the JSON text of an answer: the declared
// fields of a RecordShape (record.h), in declared order, written as JSON text
// laid out as json::Append lays out a value at the same depth, with no tree
// of the answer in between. It is the one place the decoding rules live;
// DecodeRecordAt goes through it too.
//
// Besides the text, the decoder can give what a table row is made of: the
// JSON text of the fields at given paths ("id", "organization.name").

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/error/error.h"
#include "pkg/cli/json/reader.h"
#include "pkg/cmd/cmdutil/record.h"

namespace vrn::cmdutil {

class RecordDecoder {
 public:
  // `indent` as json::Append takes it (json::kCompact for none); the records
  // are written as values at `depth` (the elements of a list are at 1).
  // `cell_paths` are dotted field paths, one per cell; a path that names no
  // declared field, or leads through a null record, gives "null".
  RecordDecoder(const RecordShape& shape, int indent, int depth, const std::vector<std::string>& cell_paths = {});
  ~RecordDecoder();
  RecordDecoder(const RecordDecoder&) = delete;
  RecordDecoder& operator=(const RecordDecoder&) = delete;

  // Reads the value that starts with `first` (an object, or null for an
  // empty record) and appends the record's text to `out`; with cell paths,
  // sets `cells` to the JSON text of each (compact when `indent` is). On failure `out` may hold part of the record and
  // the reader may stand inside the value.
  Status Decode(json::Reader& reader, const json::Token& first, std::string& out, std::vector<std::string>* cells);

 private:
  struct Level;
  std::unique_ptr<Level> root_;
  size_t cell_count_;
};

// A value's text as written by the decoder (or json::Append, compact) shown
// as a cell: CellText of the value it holds.
std::string CellTextOf(std::string_view json_text);

}  // namespace vrn::cmdutil
