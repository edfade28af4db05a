#pragma once

// The detail sheet of view commands: a bold title and an empty line, then
// one line a field with its label in colour 242, filled to 22 columns.
// Every value is shown with its control characters made visible.

#include <ostream>
#include <string_view>

#include "pkg/cmd/cmdutil/record.h"

namespace vrn::cmdutil {

// A record as a sheet reads it: a field the record does not hold, and every
// field of a record that is null or no object, reads as null, which every
// line shows as empty. (A const Json's own operator[] has no answer for a
// missing member.)
class SheetRecord {
 public:
  explicit SheetRecord(const Json& record) : record_(record) {}

  const Json& operator[](std::string_view field) const;

 private:
  const Json& record_;
};

class DetailSheet {
 public:
  explicit DetailSheet(std::ostream& out) : out_(out) {}

  void Title(std::string_view title);
  // "Label:" and the value, always.
  void Line(std::string_view label, std::string_view value);
  // The line only when the value is present and not empty.
  void Optional(std::string_view label, const Json& value);
  // A nested record as "name (id)", when it is present.
  void Nested(std::string_view label, const Json& record, std::string_view name_field = "name");
  void Blank();
  // A block inside the sheet: a bold heading on a line of its own, then its
  // items, each indented by two blanks.
  void Heading(std::string_view heading);
  void Item(std::string_view text);
  // "Created:" and "Updated:" from createdAt and updatedAt.
  void Timestamps(const SheetRecord& record);

 private:
  std::ostream& out_;
};

}  // namespace vrn::cmdutil
