#pragma once

// A record type declared once: each field the client reads of it, or that a
// person could want, named as the platform spells it, with its type, whether
// it decodes as null, its nested records' own fields and its label. The
// shapes of the lists and views are picked from it by name, the sheets take
// their labels from it, and --json names its fields.

#include <initializer_list>
#include <string>
#include <string_view>

#include "pkg/cli/error/error.h"
#include "pkg/cmd/cmdutil/record.h"

namespace vrn::cmdutil {

struct RecordType {
  std::string type;    // "Risk": the platform's type
  RecordShape fields;  // in the order JSON output gives them
};

// The declared field at a dotted path ("owner.fullName"), or null.
const Field* DeclaredField(const RecordShape& fields, std::string_view path);

// A command's record, picked from the declaration by name in the order
// given: a nested record named whole comes with its declared fields, a
// dotted name ("owner.fullName") with that one only, and several dotted
// names of one record merge into it. A name the type does not declare is
// kept as a text field, which the documents' unit test refuses.
RecordShape Pick(const RecordType& type, std::initializer_list<std::string_view> names);

// The shape with each named field (a text or record of the top level)
// decoding an absent or null value as null, for a command that tells an
// absent owner from an empty one where the declaration reads both alike.
// A name the shape does not hold changes nothing.
RecordShape WithNullable(RecordShape shape, std::initializer_list<std::string_view> names);

// The --json fields of a comma-separated list ("id,owner.fullName"), picked
// as Pick does but in declared order, nested as in the full record. An empty
// or unknown name fails before anything is sent, naming it and listing the
// names the type has, as --fields does.
Result<RecordShape> SelectJSONFields(const RecordType& type, std::string_view names);

// "Category:": a sheet line's label for the declared field at the path.
std::string SheetLabel(const RecordType& type, std::string_view path);

}  // namespace vrn::cmdutil
