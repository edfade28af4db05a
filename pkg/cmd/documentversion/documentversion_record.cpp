#include "pkg/cmd/documentversion/documentversion_record.h"

namespace vrn::cmd::documentversion {

const cmdutil::RecordType& DocumentVersionRecord() {
  using namespace cmdutil;
  static const RecordType type = {
      "DocumentVersion",
      {Text("id", "ID"), Text("title", "Title"), Int("version", "Version"), Text("content", "Content"),
       Text("createdAt", "Created"), Text("updatedAt", "Updated")},
  };
  return type;
}

}  // namespace vrn::cmd::documentversion
