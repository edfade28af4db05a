#include "pkg/cmd/evidence/package.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>

#include "pkg/cli/archive/tar_gz_writer.h"
#include "pkg/cli/digest/digest.h"
#include "pkg/cmd/cmdutil/document_read.h"
#include "pkg/cmd/cmdutil/separated_values.h"

namespace vrn::cmd::evidence {
namespace {

// Written when this much has gathered, so that a long list costs one
// write a block rather than one a record.
constexpr size_t kFlushAt = 1 << 16;

}  // namespace

Result<HashedFile> HashedFile::Create(const std::filesystem::path& folder, std::string path) {
  auto digest = digest::Digest::Start(digest::Algorithm::kSha256);
  if (!digest) return Fail(digest.error());
  const std::filesystem::path full = folder / path;
  std::error_code made;
  std::filesystem::create_directories(full.parent_path(), made);
  FILE* file = std::fopen(full.c_str(), "wxe");
  if (file == nullptr) return Fail("cannot create {}: {}", full.string(), std::strerror(errno));
  return HashedFile(std::move(path), full, file, std::move(*digest));
}

HashedFile::HashedFile(std::string path, std::filesystem::path full, FILE* file, digest::Digest digest)
    : file_(file), full_(std::move(full)), digest_(std::move(digest)) {
  entry_.path = std::move(path);
}

HashedFile::HashedFile(HashedFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      full_(std::move(other.full_)),
      digest_(std::move(other.digest_)),
      entry_(std::move(other.entry_)) {}

HashedFile::~HashedFile() {
  if (file_ != nullptr) std::fclose(file_);
}

Status HashedFile::Write(std::string_view bytes) {
  digest_.Update(bytes);
  entry_.size += bytes.size();
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    return Fail("cannot write {}: {}", full_.string(), std::strerror(errno));
  }
  return {};
}

Result<PackageFile> HashedFile::Close() {
  const bool closed = std::fclose(std::exchange(file_, nullptr)) == 0;
  if (!closed) return Fail("cannot write {}: {}", full_.string(), std::strerror(errno));
  entry_.sha256 = digest_.Hex();
  return entry_;
}

namespace {

// data/<type>.json: the records' JSON texts as a JSON list.
Result<PackageFile> WriteJsonFile(const std::filesystem::path& folder, const std::string& type,
                                  const RecordSpool& spool, const Redaction* redaction) {
  auto file = HashedFile::Create(folder, "data/" + type + ".json");
  if (!file) return Fail(file.error());
  std::string text = "[";
  int64_t records = 0;
  Status written = spool.ForEachJson([&](std::string& record) -> Status {
    if (redaction != nullptr) record = redaction->Apply(record);
    text += records++ == 0 ? "\n  " : ",\n  ";
    text += record;
    if (text.size() < kFlushAt) return {};
    Status status = file->Write(text);
    text.clear();
    return status;
  });
  if (!written) return Fail(written.error());
  text += records == 0 ? "]\n" : "\n]\n";
  if (Status status = file->Write(text); !status) return Fail(status.error());
  return file->Close();
}

// data/<type>.csv: a header row of the field paths, then the records' cells.
Result<PackageFile> WriteCsvFile(const std::filesystem::path& folder, const std::string& type,
                                 const cmdutil::RecordShape& shape, const RecordSpool& spool,
                                 const Redaction* redaction) {
  auto file = HashedFile::Create(folder, "data/" + type + ".csv");
  if (!file) return Fail(file.error());
  const cmdutil::SeparatedValues rows(false, false);
  std::string text;
  rows.AppendHeader(text, cmdutil::FieldPaths(shape));
  Status written = spool.ForEachCells([&](std::vector<std::string>& cells) -> Status {
    if (redaction != nullptr) {
      for (std::string& cell : cells) cell = redaction->Apply(cell);
    }
    rows.AppendRow(text, cells);
    if (text.size() < kFlushAt) return {};
    Status status = file->Write(text);
    text.clear();
    return status;
  });
  if (!written) return Fail(written.error());
  if (Status status = file->Write(text); !status) return Fail(status.error());
  return file->Close();
}

}  // namespace

Result<std::vector<PackageFile>> WriteDataFiles(const std::filesystem::path& folder, const std::string& type,
                                                const cmdutil::RecordShape& shape, RecordSpool& spool,
                                                const Redaction* redaction) {
  if (Status sorted = spool.Sort(); !sorted) return Fail(sorted.error());
  // The two files are made side by side, each reading the spool on its own.
  std::optional<Result<PackageFile>> json;
  std::thread json_writer([&] { json = WriteJsonFile(folder, type, spool, redaction); });
  Result<PackageFile> csv = WriteCsvFile(folder, type, shape, spool, redaction);
  json_writer.join();
  std::vector<PackageFile> files;
  for (Result<PackageFile>* file : {&*json, &csv}) {
    if (!*file) return Fail(file->error());
    (*file)->records = static_cast<int64_t>(spool.size());
    files.push_back(std::move(**file));
  }
  return files;
}

Result<PackageFile> WriteFile(const std::filesystem::path& folder, std::string path, std::string_view bytes) {
  auto file = HashedFile::Create(folder, std::move(path));
  if (!file) return Fail(file.error());
  if (Status written = file->Write(bytes); !written) return Fail(written.error());
  return file->Close();
}

std::string ChecksumsText(const std::vector<PackageFile>& files) {
  std::string text;
  for (const PackageFile& file : files) text += fmt::format("{}  {}\n", file.sha256, file.path);
  return text;
}

void SortByPath(std::vector<PackageFile>& files) {
  std::sort(files.begin(), files.end(), [](const PackageFile& a, const PackageFile& b) { return a.path < b.path; });
}

Status WriteArchive(const std::filesystem::path& folder, const std::vector<PackageFile>& files, int64_t mtime, int fd) {
  auto writer = archive::TarGzWriter::Open(fd);
  if (!writer) return Fail(writer.error());
  for (const PackageFile& file : files) {
    if (Status added = writer->AddFile(file.path, (folder / file.path).string(), mtime); !added) return added;
  }
  return writer->Finish();
}

}  // namespace vrn::cmd::evidence
