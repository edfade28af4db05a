#pragma once

// zlib, loaded the first time an archive is written or read rather than
// linked into the program: Debian's libz.so.1 is on every system, and
// commands that never touch an archive start without it. The header gives
// the types and constants; the functions come from this table.

#include <zlib.h>

#include "pkg/cli/error/error.h"

namespace vrn::archive {

// Typed against the header's declarations, so that a mismatch fails to build.
struct ZlibLibrary {
  decltype(&deflateInit2_) deflate_init2;
  decltype(&::deflate) deflate;
  decltype(&deflateReset) deflate_reset;
  decltype(&deflateEnd) deflate_end;
  decltype(&::crc32) crc32;
  decltype(&::crc32_combine) crc32_combine;
  decltype(&inflateInit2_) inflate_init2;
  decltype(&::inflate) inflate;
  decltype(&inflateEnd) inflate_end;

  // deflateInit2 and inflateInit2 as zlib.h's macros spell them.
  int DeflateInit2(z_stream& z, int level, int method, int window_bits, int mem_level, int strategy) const {
    return deflate_init2(&z, level, method, window_bits, mem_level, strategy, ZLIB_VERSION,
                         static_cast<int>(sizeof(z_stream)));
  }
  int InflateInit2(z_stream& z, int window_bits) const {
    return inflate_init2(&z, window_bits, ZLIB_VERSION, static_cast<int>(sizeof(z_stream)));
  }
};

// The library, loaded on the first call; every call gives the same table,
// or the same error ("cannot load the compression library: …").
Result<const ZlibLibrary*> LoadZlib();

}  // namespace vrn::archive
