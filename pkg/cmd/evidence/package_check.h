#pragma once

// Checking a package against its manifest and SHA256SUMS: what each file
// holds (size, SHA-256, records) is gathered in one pass over a folder or a
// tar.gz, then compared with both lists.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pkg/cli/error/error.h"

namespace vrn::cmd::evidence {

struct FoundFile {
  uint64_t size = 0;
  std::string sha256;
  std::optional<int64_t> records;  // of a data file
  std::string bytes;               // of manifest.json and SHA256SUMS only
};

// Every file of the package by its path. A folder's entries that are not
// regular files, and an archive that is not a safe one, fail.
Result<std::map<std::string, FoundFile>> ReadFolder(const std::string& folder);
Result<std::map<std::string, FoundFile>> ReadArchive(const std::string& file);

// One line per file that differs, is missing or is not listed, sorted by
// path: "differs: data/risks.csv (SHA-256, size)", "missing: README.md",
// "extra: notes.txt". None when everything matches.
std::vector<std::string> CheckPackage(const std::map<std::string, FoundFile>& files);

}  // namespace vrn::cmd::evidence
