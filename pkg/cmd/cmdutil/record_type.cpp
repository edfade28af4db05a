/*
 * Finds and copies fields of a declared shape by dotted name, going one level down at each dot.
 * Pick and SelectJSONFields both build their shape with AddPicked but part on an undeclared name,
 * which the first keeps as text and the second refuses. They also part on order, which only the
 * second restores, with AsDeclared. DeclaredField walks the same way without copying, so its
 * result points into the shape it was given and must not outlive it.
 */
#include "pkg/cmd/cmdutil/record_type.h"

#include <algorithm>

#include "pkg/cmd/cmdutil/separated_values.h"

namespace vrn::cmdutil {
namespace {

bool Nests(const Field& field) { return field.type == FieldType::kRecord || field.type == FieldType::kRecordList; }

// Adds the declared field at `path` to `picked`: named whole it replaces
// what was picked of it before; a dotted name adds to its record's entry.
// False when the declaration has no such field.
bool AddPicked(RecordShape& picked, const RecordShape& declared, std::string_view path) {
  // Without a dot this is npos, and substr then takes the whole path as the name.
  const size_t dot = path.find('.');
  const std::string_view name = path.substr(0, dot);
  auto field = std::ranges::find(declared, name, &Field::name);
  if (field == declared.end()) return false;
  auto entry = std::ranges::find(picked, name, &Field::name);
  if (dot == std::string_view::npos) {
    if (entry == picked.end()) {
      picked.push_back(*field);
    } else {
      *entry = *field;
    }
    return true;
  }
  if (!Nests(*field)) return false;
  if (entry == picked.end()) {
    Field partial = *field;
    // The copy keeps the record's type, nullability and label, but only the nested fields that are
    // named.
    partial.fields.clear();
    // Pushed only once the nested name is found, so a failing "owner.colour" leaves no empty owner
    // behind.
    if (!AddPicked(partial.fields, field->fields, path.substr(dot + 1))) return false;
    picked.push_back(std::move(partial));
    return true;
  }
  // If the record was already picked whole, "owner.id" just replaces its id with the same
  // declaration and the other fields stay.
  return AddPicked(entry->fields, field->fields, path.substr(dot + 1));
}

// The picked fields in the order the declaration gives them, at each level.
RecordShape AsDeclared(RecordShape picked, const RecordShape& declared) {
  RecordShape ordered;
  for (const Field& field : declared) {
    auto entry = std::ranges::find(picked, field.name, &Field::name);
    if (entry == picked.end()) continue;
    // The nested fields are put in order before the entry is moved out.
    if (Nests(field)) entry->fields = AsDeclared(std::move(entry->fields), field.fields);
    ordered.push_back(std::move(*entry));
  }
  return ordered;
}

}  // namespace

const Field* DeclaredField(const RecordShape& fields, std::string_view path) {
  const size_t dot = path.find('.');
  auto field = std::ranges::find(fields, path.substr(0, dot), &Field::name);
  if (field == fields.end()) return nullptr;
  if (dot == std::string_view::npos) return &*field;
  return Nests(*field) ? DeclaredField(field->fields, path.substr(dot + 1)) : nullptr;
}

RecordShape Pick(const RecordType& type, std::initializer_list<std::string_view> names) {
  RecordShape picked;
  for (std::string_view name : names) {
    // The dotted name is kept whole: "owner.colour" becomes one top-level field of that name.
    if (!AddPicked(picked, type.fields, name)) picked.push_back(Text(std::string(name)));
  }
  return picked;
}

RecordShape WithNullable(RecordShape shape, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    auto field = std::ranges::find(shape, name, &Field::name);
    if (field != shape.end()) field->nullable = true;
  }
  return shape;
}

Result<RecordShape> SelectJSONFields(const RecordType& type, std::string_view names) {
  RecordShape picked;
  for (std::string_view name : SplitFieldNames(names)) {
    // The first bad name ends the selection, so "id,,name" fails at its empty second item.
    if (name.empty() || !AddPicked(picked, type.fields, name))
      return Fail(UnknownFieldError(type.fields, name, "json"));
  }
  return AsDeclared(std::move(picked), type.fields);
}

std::string SheetLabel(const RecordType& type, std::string_view path) {
  const Field* field = DeclaredField(type.fields, path);
  // An undeclared path and a field without a label both fall back to the path as given, dots
  // included.
  return (field != nullptr && !field->label.empty() ? field->label : std::string(path)) + ":";
}

}  // namespace vrn::cmdutil
