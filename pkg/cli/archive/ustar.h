#pragma once

// The 512-byte header of a ustar entry, written and read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "pkg/cli/error/error.h"

namespace vrn::archive::ustar {

inline constexpr size_t kBlock = 512;
using Block = std::array<char, kBlock>;

// The header of a regular file: mode 0644, owner and group 0 and no names.
// Fails for a name that does not fit the header's name and prefix, and for
// a size or time the header's octal fields cannot hold.
Result<Block> FileHeader(std::string_view name, uint64_t size, int64_t mtime);

struct Entry {
  std::string name;  // the prefix and the name joined
  char type = '0';
  uint64_t size = 0;
};

// Whether the block is all zeros: the end of the archive.
bool IsZero(const Block& block);

// The entry a header describes; fails when its checksum, magic or numbers
// are not a ustar header's.
Result<Entry> ParseHeader(const Block& block);

}  // namespace vrn::archive::ustar
