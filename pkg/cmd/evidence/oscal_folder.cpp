#include "pkg/cmd/evidence/oscal_folder.h"

#include <fstream>

namespace vrn::cmd::evidence {
namespace {

std::string DocumentPath(const std::string& name) { return std::string(kOscalFolder) + name; }
std::string DraftPath(const std::string& name) { return ".oscal-" + name; }

// Redacted lines are written when this much has gathered.
constexpr size_t kFlushAt = 1 << 16;

// The draft's text through the redaction into the document's file, a line at
// a time: a JSON text as vrn writes it has no line break inside a string, so
// that a line is redacted as the whole text would be.
Result<PackageFile> RedactDraft(const std::filesystem::path& folder, const std::string& name,
                                const Redaction& redaction) {
  const std::filesystem::path draft = folder / DraftPath(name);
  std::ifstream in(draft, std::ios::binary);
  if (!in) return Fail("cannot read {}", draft.string());
  auto file = HashedFile::Create(folder, DocumentPath(name));
  if (!file) return Fail(file.error());
  std::string line, out;
  while (std::getline(in, line)) {
    out += redaction.Apply(line);
    if (!in.eof()) out += '\n';
    if (out.size() >= kFlushAt) {
      if (Status written = file->Write(out); !written) return Fail(written.error());
      out.clear();
    }
  }
  if (in.bad()) return Fail("cannot read {}", draft.string());
  if (Status written = file->Write(out); !written) return Fail(written.error());
  auto closed = file->Close();
  if (!closed) return Fail(closed.error());
  std::error_code removed;
  std::filesystem::remove(draft, removed);
  return closed;
}

}  // namespace

void OscalFolder::Begin(const std::string& name) {
  failure_.reset();
  auto file = HashedFile::Create(folder_, redact_ ? DraftPath(name) : DocumentPath(name));
  if (!file) {
    failure_ = file.error();
    return;
  }
  file_.emplace(std::move(*file));
  if (redact_) drafts_.push_back(name);
}

void OscalFolder::Write(std::string_view piece) {
  if (!file_ || failure_) return;
  // A piece ends between two values: no address runs across two.
  if (redact_) CollectAddresses(piece, addresses_);
  if (Status written = file_->Write(piece); !written) failure_ = written.error();
}

Status OscalFolder::End() {
  std::optional<HashedFile> file = std::exchange(file_, std::nullopt);
  if (failure_) return Fail(*failure_);
  auto closed = file->Close();
  if (!closed) return Fail(closed.error());
  if (!redact_) files_.push_back(std::move(*closed));
  return {};
}

Result<std::vector<PackageFile>> OscalFolder::Finish(const Redaction* redaction) {
  std::vector<PackageFile> files = files_;
  for (const std::string& name : drafts_) {
    if (redaction == nullptr) return Fail("the OSCAL drafts need a redaction");
    auto file = RedactDraft(folder_, name, *redaction);
    if (!file) return Fail(file.error());
    files.push_back(std::move(*file));
  }
  return files;
}

}  // namespace vrn::cmd::evidence
