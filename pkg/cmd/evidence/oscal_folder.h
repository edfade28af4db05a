#pragma once

// The OSCAL documents on their way into the package's oscal/ folder, each
// written as it is handed over so that none stays in memory. Unredacted, a
// document goes straight to its file. To be redacted, it goes to a draft
// beside (its addresses noted on the way), and through the redaction into
// its file at the end: the pseudonyms are numbered over every address of
// the package, known only when everything is in.

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cmd/evidence/package.h"
#include "pkg/cmd/evidence/redaction.h"
#include "pkg/cmd/oscal/export.h"

namespace vrn::cmd::evidence {

class OscalFolder : public oscal::DocumentSink {
 public:
  OscalFolder(std::filesystem::path folder, bool redact) : folder_(std::move(folder)), redact_(redact) {}

  void Begin(const std::string& name) override;
  void Write(std::string_view piece) override;
  Status End() override;

  // The addresses of the documents handed over (when redacting).
  const std::set<std::string>& addresses() const { return addresses_; }

  // The documents' files; the drafts are redacted into theirs and go.
  Result<std::vector<PackageFile>> Finish(const Redaction* redaction);

 private:
  std::filesystem::path folder_;
  bool redact_;
  std::optional<HashedFile> file_;   // of the document begun
  std::optional<Error> failure_;     // of the document begun
  std::vector<PackageFile> files_;   // written unredacted
  std::vector<std::string> drafts_;  // names of the documents to redact
  std::set<std::string> addresses_;
};

}  // namespace vrn::cmd::evidence
