#pragma once

// The records of one list on their way into the package: each is written to
// a file as it arrives, and only its ID and place stay in memory, so that the
// list can be given back sorted by ID whatever its length.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/error/error.h"

namespace vrn::cmd::evidence {

class RecordSpool {
 public:
  // The file is created at `path` and removed when the spool goes.
  static Result<RecordSpool> Create(std::filesystem::path path);

  RecordSpool(RecordSpool&& other) noexcept;
  RecordSpool& operator=(RecordSpool&&) = delete;
  ~RecordSpool();

  // One record: its ID, its JSON text and the JSON text of its cells.
  Status Add(std::string_view id, std::string_view json, const std::vector<std::string>& cells);
  size_t size() const { return index_.size(); }
  // Forgets the records after the first `size` (a page taken back).
  void Truncate(size_t size) { index_.resize(std::min(size, index_.size())); }

  // Puts the records in the order they are given back in: by the bytes of
  // their ID, records of the same ID in the order they came. No record is
  // added after it.
  Status Sort();

  // Where to cut the records, in that order, into ranges of about `bytes`
  // of the file each (a range ends with the record that brings it to
  // `bytes`): the first record of each range, then size().
  std::vector<size_t> Cuts(size_t bytes) const;
  // Gives the records from `begin` up to `end` of that order back, each
  // with its JSON text and its cells, read from the file in one read. Calls
  // may run at once on several threads.
  Status ForEach(size_t begin, size_t end,
                 const std::function<Status(std::string& json, std::vector<std::string>& cells)>& each) const;

 private:
  struct Place {
    std::string id;
    uint64_t offset;
    uint32_t json_size;
    uint32_t cells_size;
  };
  RecordSpool(std::filesystem::path path, FILE* file) : path_(std::move(path)), file_(file) {}
  // `size` bytes at `offset` of the file into `into`.
  Status Read(uint64_t offset, size_t size, std::string& into) const;

  std::filesystem::path path_;
  FILE* file_ = nullptr;
  uint64_t end_ = 0;
  std::vector<Place> index_;
  std::string scratch_;
};

}  // namespace vrn::cmd::evidence
