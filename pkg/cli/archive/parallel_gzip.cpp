#include "pkg/cli/archive/parallel_gzip.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace vrn::archive {
namespace {

// Magic, deflate, no flags (so no name), a time of zero, no extra flags,
// Unix: the header zlib writes at its default level.
constexpr std::string_view kHeader("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);

void PutLittleEndian32(std::string& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

}  // namespace

ParallelGzip::ParallelGzip(int fd, const ZlibLibrary& zlib, size_t block_size, size_t slots)
    : fd_(fd), zlib_(zlib), block_size_(block_size), ring_(slots) {}

Result<std::unique_ptr<ParallelGzip>> ParallelGzip::Open(int fd, const GzipOptions& options) {
  auto zlib = LoadZlib();
  if (!zlib) return Fail(zlib.error());
  const unsigned wanted = options.threads != 0 ? options.threads : std::thread::hardware_concurrency();
  const unsigned threads = std::clamp(wanted, 1u, kMaxGzipThreads);
  // Two blocks per thread: while a thread compresses one, the next is filled
  // or waits for it, so that no thread waits for the writing.
  std::unique_ptr<ParallelGzip> gzip(
      new ParallelGzip(fd, **zlib, std::max<size_t>(options.block_size, 1), 2 * threads));
  for (unsigned i = 0; i < threads; ++i) {
    auto z = std::make_unique<z_stream>();
    // -15: raw deflate, framed here, since the blocks are joined into one
    // stream. The level is zlib's default.
    if ((*zlib)->DeflateInit2(*z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      return Fail("cannot start compressing the archive");
    }
    gzip->streams_.push_back(std::move(z));
  }
  for (auto& z : gzip->streams_) gzip->threads_.emplace_back(&ParallelGzip::Work, gzip.get(), std::ref(*z));
  return gzip;
}

ParallelGzip::~ParallelGzip() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queued_changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  for (auto& z : streams_) zlib_.deflate_end(z.get());
}

void ParallelGzip::Work(z_stream& z) {
  for (;;) {
    Block* block = nullptr;
    {
      std::unique_lock lock(mutex_);
      queued_changed_.wait(lock, [&] { return stopping_ || taken_ < queued_; });
      if (stopping_) return;
      block = &ring_[taken_++ % ring_.size()];
    }
    Compress(z, *block);
    {
      std::lock_guard lock(mutex_);
      block->compressed = true;
    }
    compressed_changed_.notify_one();  // only the writing thread waits for it
  }
}

void ParallelGzip::Compress(z_stream& z, Block& block) const {
  const auto* in = reinterpret_cast<const Bytef*>(block.in.data());
  block.crc = static_cast<uint32_t>(zlib_.crc32(0, in, static_cast<uInt>(block.in.size())));
  // A fresh stream for every block: what it writes depends on the block
  // alone, whichever blocks this thread compressed before. (The full flush
  // that ended the last one already forgot them; the reset does not rely on it.)
  if (zlib_.deflate_reset(&z) != Z_OK) {
    block.failed = true;
    return;
  }
  z.next_in = const_cast<Bytef*>(in);
  z.avail_in = static_cast<uInt>(block.in.size());
  // A full flush ends the block on a byte with no reference to what came
  // before it, so that the next block, compressed without this one's
  // history, follows it.
  const int flush = block.last ? Z_FINISH : Z_FULL_FLUSH;
  std::array<unsigned char, 1 << 16> out;
  for (;;) {
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int result = zlib_.deflate(&z, flush);
    if (result == Z_STREAM_ERROR) {
      block.failed = true;
      return;
    }
    block.out.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
    if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_out != 0) return;
  }
}

Status ParallelGzip::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    Block& block = ring_[queued_ % ring_.size()];
    const size_t taken = std::min(bytes.size(), block_size_ - block.in.size());
    block.in.append(bytes.substr(0, taken));
    bytes.remove_prefix(taken);
    if (block.in.size() == block_size_) {
      if (Status submitted = Submit(false); !submitted) return submitted;
    }
  }
  return {};
}

Status ParallelGzip::Submit(bool last) {
  {
    std::lock_guard lock(mutex_);
    ring_[queued_ % ring_.size()].last = last;
    ++queued_;
  }
  queued_changed_.notify_one();
  // The next block to fill is the oldest one in the ring: it goes out first.
  if (queued_ - written_ == ring_.size()) return WriteOldest();
  return {};
}

Status ParallelGzip::WriteOldest() {
  Block& block = ring_[written_ % ring_.size()];
  {
    std::unique_lock lock(mutex_);
    compressed_changed_.wait(lock, [&] { return block.compressed; });
  }
  if (block.failed) return Fail("cannot compress the archive");
  if (written_ == 0) {
    if (Status written = WriteAll(kHeader); !written) return written;
  }
  if (Status written = WriteAll(block.out); !written) return written;
  crc_ = static_cast<uint32_t>(zlib_.crc32_combine(crc_, block.crc, static_cast<z_off_t>(block.in.size())));
  size_ += block.in.size();
  // No thread touches the block again until it is queued anew.
  block.in.clear();
  block.out.clear();
  block.compressed = false;
  ++written_;
  return {};
}

Status ParallelGzip::Finish() {
  if (finished_) return {};
  finished_ = true;
  if (Status submitted = Submit(true); !submitted) return submitted;
  while (written_ < queued_) {
    if (Status written = WriteOldest(); !written) return written;
  }
  std::string trailer;
  PutLittleEndian32(trailer, crc_);
  PutLittleEndian32(trailer, static_cast<uint32_t>(size_));  // the size modulo 2^32, as gzip keeps it
  return WriteAll(trailer);
}

Status ParallelGzip::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail("cannot write the archive: {}", std::strerror(errno));
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return {};
}

}  // namespace vrn::archive
