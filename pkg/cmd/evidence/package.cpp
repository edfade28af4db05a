#include "pkg/cmd/evidence/package.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "pkg/cli/archive/tar_gz_writer.h"
#include "pkg/cli/digest/digest.h"
#include "pkg/cmd/cmdutil/document_read.h"
#include "pkg/cmd/cmdutil/ordered_pool.h"
#include "pkg/cmd/cmdutil/separated_values.h"

namespace vrn::cmd::evidence {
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

// The records are read back and laid out a range at a time on a pool of
// threads. A range of about this much of the spool (some 600 records of the
// audit log) costs little beside its records to hand around, and the few
// ranges in flight hold only a few MB; larger ranges are no faster and hold
// more, memory each thread's allocator then keeps.
constexpr size_t kRangeBytes = 256 << 10;

// One range of records, as it goes into each data file.
struct Piece {
  std::string json, csv;
  Status made;
};

// The records from `begin` up to `end`: each record's JSON text as an
// element of the JSON list, its cells as a CSV row.
Status MakePiece(const RecordSpool& spool, size_t begin, size_t end, const cmdutil::SeparatedValues& rows,
                 const Redaction* redaction, Piece& piece) {
  bool first = begin == 0;
  return spool.ForEach(begin, end, [&](std::string& json, std::vector<std::string>& cells) -> Status {
    if (redaction != nullptr) {
      json = redaction->Apply(json);
      for (std::string& cell : cells) cell = redaction->Apply(cell);
    }
    piece.json += std::exchange(first, false) ? "\n  " : ",\n  ";
    piece.json += json;
    rows.AppendRow(piece.csv, cells);
    return {};
  });
}

}  // namespace

Result<std::vector<PackageFile>> WriteDataFiles(const std::filesystem::path& folder, const std::string& type,
                                                const cmdutil::RecordShape& shape, RecordSpool& spool,
                                                const Redaction* redaction) {
  if (Status sorted = spool.Sort(); !sorted) return Fail(sorted.error());
  // data/<type>.json is the records' JSON texts as a JSON list;
  // data/<type>.csv a header row of the field paths, then the records' cells.
  auto json = HashedFile::Create(folder, "data/" + type + ".json");
  if (!json) return Fail(json.error());
  auto csv = HashedFile::Create(folder, "data/" + type + ".csv");
  if (!csv) return Fail(csv.error());
  const cmdutil::SeparatedValues rows(false, false);
  std::string header;
  rows.AppendHeader(header, cmdutil::FieldPaths(shape));
  Status written = json->Write("[");
  if (written) written = csv->Write(header);

  // The pieces are written in the order of the records, so the failure
  // reported is the first of a file's, and once there is one the ranges
  // after it are left undone. What the last ranges wait for is the hashing
  // and writing in order, so the CSV has its own thread for that beside the
  // JSON's. One range is held beyond those being made: every range held is
  // memory (as is every thread's heap).
  std::atomic<bool> failed = !written;
  Status csv_written;
  {
    cmdutil::OrderedPool csv_lane(1, 2);
    cmdutil::OrderedPool pool(cmdutil::FileThreads(), cmdutil::FileThreads() + 1);
    const std::vector<size_t> cuts = spool.Cuts(kRangeBytes);
    for (size_t range = 0; range + 1 < cuts.size() && !failed; ++range) {
      auto piece = std::make_shared<Piece>();
      pool.Submit(
          [&, piece, begin = cuts[range], end = cuts[range + 1]] {
            if (!failed) piece->made = MakePiece(spool, begin, end, rows, redaction, *piece);
          },
          [&, piece] {
            if (failed) return;
            written = piece->made;
            if (written) written = json->Write(piece->json);
            if (!written) {
              failed = true;
              return;
            }
            piece->json = {};
            csv_lane.Submit([] {},
                            [&, piece] {
                              if (failed) return;
                              csv_written = csv->Write(piece->csv);
                              if (!csv_written) failed = true;
                            });
          });
    }
  }
  if (written) written = csv_written;
  if (written) written = json->Write(spool.size() == 0 ? "]\n" : "\n]\n");
  if (!written) return Fail(written.error());

  std::vector<PackageFile> files;
  for (HashedFile* file : {&*json, &*csv}) {
    auto closed = file->Close();
    if (!closed) return Fail(closed.error());
    closed->records = static_cast<int64_t>(spool.size());
    files.push_back(std::move(*closed));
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
    const std::filesystem::path source = folder / file.path;
    if (Status added = writer->AddFile(file.path, source.string(), mtime); !added) return added;
    // Freeing a file of tens of megabytes takes the kernel milliseconds,
    // which pass here while the blocks read are compressed.
    std::error_code ignored;
    std::filesystem::remove(source, ignored);
  }
  return writer->Finish();
}

}  // namespace vrn::cmd::evidence
