#pragma once

// The files of an evidence package in its folder: the data files of each
// type, the OSCAL documents, README.md, manifest.json and SHA256SUMS, each
// hashed as it is written; and the package as a gzip-compressed tar.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/digest/digest.h"
#include "pkg/cli/error/error.h"
#include "pkg/cmd/cmdutil/record.h"
#include "pkg/cmd/evidence/record_spool.h"
#include "pkg/cmd/evidence/redaction.h"

namespace vrn::cmd::evidence {

inline constexpr std::string_view kManifest = "manifest.json";
inline constexpr std::string_view kChecksums = "SHA256SUMS";
inline constexpr std::string_view kReadme = "README.md";
inline constexpr std::string_view kOscalFolder = "oscal/";
inline constexpr int kFormatVersion = 1;

struct PackageFile {
  std::string path;  // in the package, "/" between steps
  uint64_t size = 0;
  std::string sha256;
  std::optional<int64_t> records;  // of a data file; none for the others
};

// A package file written through a buffer, hashed and measured on the way.
class HashedFile {
 public:
  // Creates `path` (with its folders) in `folder`; an existing file is refused.
  static Result<HashedFile> Create(const std::filesystem::path& folder, std::string path);

  HashedFile(HashedFile&& other) noexcept;
  HashedFile& operator=(HashedFile&&) = delete;
  ~HashedFile();

  Status Write(std::string_view bytes);
  Result<PackageFile> Close();

 private:
  HashedFile(std::string path, std::filesystem::path full, FILE* file, digest::Digest digest);

  FILE* file_;
  std::filesystem::path full_;
  digest::Digest digest_;
  PackageFile entry_;
};

// data/<type>.json (the list as vrn prints JSON) and data/<type>.csv (the
// CSV output of every field path), the records sorted by ID, with their
// addresses replaced when `redaction` is given.
Result<std::vector<PackageFile>> WriteDataFiles(const std::filesystem::path& folder, const std::string& type,
                                                const cmdutil::RecordShape& shape, RecordSpool& spool,
                                                const Redaction* redaction);

// One file of the given bytes.
Result<PackageFile> WriteFile(const std::filesystem::path& folder, std::string path, std::string_view bytes);

// The lines of SHA256SUMS, as sha256sum writes them, for the files in order.
std::string ChecksumsText(const std::vector<PackageFile>& files);

// The package's files (with SHA256SUMS) sorted by the bytes of their paths.
void SortByPath(std::vector<PackageFile>& files);

// The folder's files, in the order given, as a gzip-compressed tar written
// to `fd`, each with the modification time `mtime`. Each file is removed
// from the folder once it is packed: the folder is what the archive is made
// of, and goes after it.
Status WriteArchive(const std::filesystem::path& folder, const std::vector<PackageFile>& files, int64_t mtime, int fd);

}  // namespace vrn::cmd::evidence
