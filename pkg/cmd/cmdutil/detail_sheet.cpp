#include "pkg/cmd/cmdutil/detail_sheet.h"

#include "pkg/cli/style/style.h"
#include "pkg/cli/text/visible.h"
#include "pkg/cmd/cmdutil/format_time.h"

namespace vrn::cmdutil {
namespace {

std::string Label(std::string_view label) {
  return style::Style().Foreground(242).Width(22).Render(label);
}

}  // namespace

const Json& SheetRecord::operator[](std::string_view field) const {
  static const Json kNull;
  if (!record_.is_object()) return kNull;
  auto member = record_.find(field);
  return member == record_.end() ? kNull : *member;
}

void DetailSheet::Title(std::string_view title) {
  out_ << style::Style().Bold().Render(text::Visible(title)) << "\n\n";
}

void DetailSheet::Line(std::string_view label, std::string_view value) {
  out_ << Label(label) << text::Visible(value) << "\n";
}

void DetailSheet::Optional(std::string_view label, const Json& value) {
  std::string text = CellText(value);
  if (!text.empty()) Line(label, text);
}

void DetailSheet::Nested(std::string_view label, const Json& record, std::string_view name_field) {
  if (!record.is_object()) return;
  const SheetRecord nested(record);
  out_ << Label(label) << CellText(nested[name_field]) << " (" << CellText(nested["id"]) << ")\n";
}

void DetailSheet::Blank() { out_ << "\n"; }

void DetailSheet::Heading(std::string_view heading) {
  out_ << style::Style().Bold().Render(text::Visible(heading)) << "\n";
}

void DetailSheet::Item(std::string_view item) { out_ << "  " << text::Visible(item) << "\n"; }

void DetailSheet::Timestamps(const SheetRecord& record) {
  Line("Created:", FormatTime(CellText(record["createdAt"])));
  Line("Updated:", FormatTime(CellText(record["updatedAt"])));
}

}  // namespace vrn::cmdutil
