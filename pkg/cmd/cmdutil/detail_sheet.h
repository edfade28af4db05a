#pragma once

// The detail sheet of view commands: a bold title and an empty line, then
// one line a field with its label in colour 242, filled to 22 columns.
// Every value is shown with its control characters made visible.

#include <ostream>
#include <string_view>

#include "pkg/cmd/cmdutil/record.h"

namespace vrn::cmdutil {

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
  void Timestamps(const Json& record);

 private:
  std::ostream& out_;
};

}  // namespace vrn::cmdutil
