/*
 * Flattens a record shape into dotted field paths and stores them on a command, together with the
 * document and the place in its answer where they are read.
 */
#include "pkg/cmd/cmdutil/document_read.h"

#include <utility>

namespace vrn::cmdutil {
namespace {

// Goes depth first and records leaves only: an owner field holding fullName yields
// "owner.fullName" and no "owner".
void AddFieldPaths(const RecordShape& shape, const std::string& prefix, std::vector<std::string>& paths) {
  for (const Field& field : shape) {
    std::string path = prefix + field.name;
    if (field.fields.empty()) {
      paths.push_back(std::move(path));
    } else {
      AddFieldPaths(field.fields, path + ".", paths);
    }
  }
}

}  // namespace

std::vector<std::string> FieldPaths(const RecordShape& shape) {
  std::vector<std::string> paths;
  AddFieldPaths(shape, "", paths);
  return paths;
}

void AddRead(command::Command& command, std::string_view document, std::vector<std::string> path,
             const RecordShape& shape, const RecordType* declared) {
  std::vector<std::string> fields = FieldPaths(shape);
  std::vector<std::string> undeclared;
  // Without a declared type nothing is compared, so an empty undeclared list does not show that
  // the fields were checked.
  if (declared != nullptr) {
    for (const std::string& field : fields) {
      if (DeclaredField(declared->fields, field) == nullptr) undeclared.push_back(field);
    }
  }
  command.Reads.push_back({document, std::move(path), std::move(fields), std::move(undeclared)});
}

}  // namespace vrn::cmdutil
