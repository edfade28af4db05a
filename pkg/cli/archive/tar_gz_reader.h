#pragma once

// Reading a gzip-compressed tar from outside: only plain ustar entries of
// regular files with safe relative paths, within limits of count and size.
// Anything else (a folder or link entry, a pax or GNU extension header, an
// absolute path, a ".." step, a second entry of the same path, a damaged
// header, a truncated stream) ends the reading with an error.

#include <cstdint>
#include <string>
#include <string_view>

#include "pkg/cli/error/error.h"

namespace vrn::archive {

struct TarLimits {
  size_t max_entries = 10000;
  uint64_t max_entry_bytes = uint64_t{16} << 30;
  uint64_t max_total_bytes = uint64_t{64} << 30;
};

class TarVisitor {
 public:
  virtual ~TarVisitor() = default;
  // An entry begins; its bytes follow in pieces, then End.
  virtual void Begin(const std::string& path, uint64_t size) = 0;
  virtual void Data(std::string_view bytes) = 0;
  virtual void End() = 0;
};

// Reads the archive from the open descriptor `fd` (the caller's) and gives
// each entry to the visitor.
Status ReadTarGz(int fd, const TarLimits& limits, TarVisitor& visitor);

// Whether a path from outside is one a package may hold: relative, not
// empty, no empty, "." or ".." step, no NUL or backslash.
bool SafeRelativePath(std::string_view path);

}  // namespace vrn::archive
