/*
 * Reads a gzip-compressed tar in one forward pass, without seeking. ReadTarGz asks GzipInput for a
 * header block, checks it, then asks for the entry's data and padding and hands the data on piece
 * by piece. Start must succeed before the first Read. The checks on a header come before the
 * visitor's Begin, but the data can still fail after it, so a visitor may see a Begin with no End.
 */
#include "pkg/cli/archive/tar_gz_reader.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <set>

#include "pkg/cli/archive/ustar.h"
#include "pkg/cli/archive/zlib_library.h"

namespace vrn::archive {
namespace {

// The inflated bytes of a gzip stream, taken as the tar reader needs them.
class GzipInput {
 public:
  explicit GzipInput(int fd) : fd_(fd) {}
  ~GzipInput() {
    if (zlib_ != nullptr) zlib_->inflate_end(&z_);
  }

  Status Start() {
    auto zlib = LoadZlib();
    if (!zlib) return Fail(zlib.error());
    // 15 is the largest window, 32 KiB; the added 16 makes zlib expect a gzip header and trailer.
    if ((*zlib)->InflateInit2(z_, 16 + 15) != Z_OK) return Fail("cannot start decompressing");
    // Set only now, so that the destructor never ends a stream that failed to start.
    zlib_ = *zlib;
    return {};
  }

  // Exactly `size` bytes into `out`, or a failure; `*end` is set when the
  // stream ended before any byte of them.
  Status Read(char* out, size_t size, bool* end) {
    *end = false;
    z_.next_out = reinterpret_cast<Bytef*>(out);
    z_.avail_out = static_cast<uInt>(size);
    while (z_.avail_out > 0) {
      if (stream_end_) {
        // Nothing delivered yet means the stream ended between two requests, which the caller
        // judges; a partly filled `out` is a cut.
        if (z_.avail_out == size) {
          *end = true;
          return {};
        }
        return Fail("the archive is truncated");
      }
      // Input that inflate has not used stays in `in_` for the next call, so the file is read only
      // when it runs out.
      if (z_.avail_in == 0) {
        const ssize_t n = read(fd_, in_.data(), in_.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Fail("cannot read: {}", std::strerror(errno));
        if (n == 0) return Fail("the archive is truncated");
        z_.next_in = in_.data();
        z_.avail_in = static_cast<uInt>(n);
      }
      const int result = zlib_->inflate(&z_, Z_NO_FLUSH);
      if (result == Z_STREAM_END) {
        stream_end_ = true;
      } else if (result != Z_OK) {
        return Fail("the archive is not gzip-compressed data");
      }
    }
    return {};
  }

 private:
  int fd_;
  z_stream z_{};
  const ZlibLibrary* zlib_ = nullptr;  // set once the stream is started
  bool stream_end_ = false;
  std::array<unsigned char, 1 << 16> in_{};
};

std::string_view TypeName(char type) {
  switch (type) {
    case '1': return "a hard link";
    case '2': return "a symbolic link";
    case '5': return "a folder";
    default: return "not a regular file";
  }
}

}  // namespace

bool SafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // Steps are compared whole, so "..c" passes and ".." does not. For "a/" the second round starts
  // at the path's end and finds an empty step.
  for (;;) {
    const size_t slash = path.find('/', start);
    const std::string_view step = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (step.empty() || step == "." || step == "..") return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

Status ReadTarGz(int fd, const TarLimits& limits, TarVisitor& visitor) {
  GzipInput input(fd);
  if (Status started = input.Start(); !started) return started;
  std::set<std::string, std::less<>> seen;
  uint64_t total = 0;
  std::array<char, 1 << 16> buffer;
  for (;;) {
    ustar::Block block;
    bool end = false;
    if (Status read = input.Read(block.data(), block.size(), &end); !read) return read;
    // A stream that ends without the end blocks is tolerated as tar does;
    // a zero block ends the archive.
    if (end || ustar::IsZero(block)) return {};
    auto entry = ustar::ParseHeader(block);
    if (!entry) return Fail(entry.error());
    if (entry->type != '0') return Fail("the archive entry {} is {}", entry->name, TypeName(entry->type));
    if (!SafeRelativePath(entry->name)) return Fail("the archive holds an unsafe path {}", entry->name);
    if (seen.contains(entry->name)) return Fail("the archive holds {} twice", entry->name);
    // With max_entries at 2, the third new path finds two in the set and is refused.
    if (seen.size() >= limits.max_entries) return Fail("the archive holds more than {} files", limits.max_entries);
    // `total` never passes max_total_bytes, so the subtraction cannot wrap, as total + size could.
    if (entry->size > limits.max_entry_bytes || entry->size > limits.max_total_bytes - total) {
      return Fail("the archive entry {} is larger than allowed", entry->name);
    }
    total += entry->size;
    seen.insert(entry->name);
    visitor.Begin(entry->name, entry->size);
    // The data and its padding to a whole block.
    uint64_t left = entry->size;
    // The outer remainder turns a whole block of padding into none: 3 bytes need 509, 512 need 0.
    uint64_t padding = (ustar::kBlock - entry->size % ustar::kBlock) % ustar::kBlock;
    // Data and padding are read together, then parted: 70000 bytes and their 144 of padding come
    // as 65536 of data, then 4608 of which 4464 are data.
    while (left + padding > 0) {
      const size_t n = static_cast<size_t>(std::min<uint64_t>(left + padding, buffer.size()));
      if (Status read = input.Read(buffer.data(), n, &end); !read) return read;
      if (end) return Fail("the archive is truncated");
      const size_t data = static_cast<size_t>(std::min<uint64_t>(n, left));
      if (data > 0) visitor.Data(std::string_view(buffer.data(), data));
      left -= data;
      padding -= n - data;
    }
    visitor.End();
  }
}

}  // namespace vrn::archive
