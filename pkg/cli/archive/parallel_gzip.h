#pragma once

// A gzip stream compressed on several threads, whose bytes depend only on
// the input and the block size, never on the number of threads or on which
// finishes first. The input is cut into blocks of a fixed size; each block
// is a deflate stream of its own that ends on a full flush (so it needs no
// dictionary from the block before), the last one ends the stream, and the
// blocks are written in order between a gzip header with neither a name nor
// a time and the trailer (the CRC-32 of the whole and its size). A few
// blocks per thread are in memory at once, never the whole stream.

#include <zlib.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "pkg/cli/archive/zlib_library.h"
#include "pkg/cli/error/error.h"

namespace vrn::archive {

struct GzipOptions {
  // 1 MiB: the 32 KiB of history each block starts without costs under 1%
  // of the size of text; larger blocks leave threads idle at the end of an
  // archive of some tens of megabytes, and hold more in memory.
  size_t block_size = size_t{1} << 20;
  // 0: one per core, at most kMaxGzipThreads.
  unsigned threads = 0;
};

// Each thread holds two blocks and its own compressor (a quarter of a
// megabyte) in memory; past eight, an archive is made little sooner.
inline constexpr unsigned kMaxGzipThreads = 8;

class ParallelGzip {
 public:
  // Writes to the open descriptor `fd`, which stays the caller's, from the
  // first block compressed on.
  static Result<std::unique_ptr<ParallelGzip>> Open(int fd, const GzipOptions& options);

  // Stops the threads; what was not finished is left as it is.
  ~ParallelGzip();
  ParallelGzip(const ParallelGzip&) = delete;
  ParallelGzip& operator=(const ParallelGzip&) = delete;

  Status Write(std::string_view bytes);
  // The last block and the trailer; nothing may be written after.
  Status Finish();
  bool finished() const { return finished_; }

 private:
  struct Block {
    std::string in, out;
    uint32_t crc = 0;  // of `in`
    bool last = false;
    bool compressed = false;
    bool failed = false;
  };

  ParallelGzip(int fd, const ZlibLibrary& zlib, size_t block_size, size_t slots);
  void Work(z_stream& z);
  void Compress(z_stream& z, Block& block) const;
  Status Submit(bool last);
  Status WriteOldest();
  Status WriteAll(std::string_view bytes);

  const int fd_;
  const ZlibLibrary& zlib_;
  const size_t block_size_;
  // A ring of blocks: block n of the stream is ring_[n % size]. Those from
  // written_ to queued_ are with the threads (taken_ is the next one a
  // thread takes); the one at queued_ is being filled.
  std::vector<Block> ring_;
  uint64_t written_ = 0, taken_ = 0, queued_ = 0;
  bool stopping_ = false;
  bool finished_ = false;
  uint32_t crc_ = 0;
  uint64_t size_ = 0;
  std::mutex mutex_;
  std::condition_variable queued_changed_, compressed_changed_;
  std::vector<std::unique_ptr<z_stream>> streams_;  // one per thread; zlib's state points back at each
  std::vector<std::thread> threads_;
};

}  // namespace vrn::archive
