#pragma once

// A gzip-compressed tar (ustar) that gives the same bytes for the same
// files: regular files only, owner and group 0 without names, mode 0644, the
// modification time the caller gives, and a gzip header with neither a name
// nor a time. The entries go in the order they are added; sorting them is
// the caller's. The stream is compressed on several threads (see
// ParallelGzip): its bytes depend on the files and the block size only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pkg/cli/archive/parallel_gzip.h"
#include "pkg/cli/error/error.h"

namespace vrn::archive {

class TarGzWriter {
 public:
  // Writes to the open descriptor `fd`, which stays the caller's.
  static Result<TarGzWriter> Open(int fd, const GzipOptions& options = {});

  TarGzWriter(TarGzWriter&&) noexcept;
  TarGzWriter& operator=(TarGzWriter&&) noexcept;
  ~TarGzWriter();

  // One file, its bytes given whole. `name` is a relative path of at most
  // 255 bytes whose last 100 bytes after a "/" hold the file's own name.
  Status Add(std::string_view name, std::string_view bytes, int64_t mtime);
  // One file, its bytes read from the file at `source`.
  Status AddFile(std::string_view name, const std::string& source, int64_t mtime);
  // The end of the archive and of the gzip stream; nothing may be added after.
  Status Finish();

 private:
  explicit TarGzWriter(std::unique_ptr<ParallelGzip> gzip);
  Status Header(std::string_view name, uint64_t size, int64_t mtime);
  Status Pad(uint64_t size);
  std::unique_ptr<ParallelGzip> gzip_;
};

}  // namespace vrn::archive
