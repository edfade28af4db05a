/*
 * Opens zlib at run time and collects the functions the archive code needs in one table, which is
 * shared by the whole process. A failed lookup discards the table, so callers never see a partly
 * filled one.
 */
#include "pkg/cli/archive/zlib_library.h"

#include "pkg/cli/dynlib/shared_library.h"

namespace vrn::archive {
namespace {

Result<ZlibLibrary> OpenZlibLibrary(const char* file) {
  auto library = dynlib::SharedLibrary::Open(file, "the compression library");
  if (!library) return Fail(library.error());
  ZlibLibrary zlib{};
  for (Status resolved : {
           library->Resolve("deflateInit2_", zlib.deflate_init2),
           library->Resolve("deflate", zlib.deflate),
           library->Resolve("deflateReset", zlib.deflate_reset),
           library->Resolve("deflateEnd", zlib.deflate_end),
           library->Resolve("crc32", zlib.crc32),
           library->Resolve("crc32_combine", zlib.crc32_combine),
           library->Resolve("inflateInit2_", zlib.inflate_init2),
           library->Resolve("inflate", zlib.inflate),
           library->Resolve("inflateEnd", zlib.inflate_end),
       }) {
    if (!resolved) {
      // Closed only on failure: after success the table's pointers lead into the library, which
      // has to stay loaded.
      library->Close();
      return Fail(resolved.error());
    }
  }
  return zlib;
}

}  // namespace

Result<const ZlibLibrary*> LoadZlib() {
  // A local static is initialised once even when several threads arrive together, and a failure is
  // kept without another try.
  static const Result<ZlibLibrary> loaded = OpenZlibLibrary("libz.so.1");
  if (!loaded) return Fail(loaded.error());
  return &*loaded;
}

}  // namespace vrn::archive
