#include "pkg/cli/archive/tar_gz_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "pkg/cli/archive/ustar.h"
#include "pkg/cli/archive/zlib_library.h"

namespace vrn::archive {

struct TarGzWriter::Stream {
  int fd = -1;
  const ZlibLibrary* zlib = nullptr;  // set once the stream is started
  z_stream z{};
  bool finished = false;
  std::array<unsigned char, 1 << 16> out{};

  ~Stream() {
    if (zlib != nullptr) zlib->deflate_end(&z);
  }

  // Compresses `bytes` (with Z_FINISH: the rest of the stream) and writes
  // what comes out.
  Status Deflate(std::string_view bytes, int flush) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    for (;;) {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      const int result = zlib->deflate(&z, flush);
      if (result == Z_STREAM_ERROR) return Fail("cannot compress the archive");
      if (Status written = WriteAll(out.size() - z.avail_out); !written) return written;
      if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_out != 0) return {};
    }
  }

  Status WriteAll(size_t size) {
    const unsigned char* data = out.data();
    while (size > 0) {
      const ssize_t n = write(fd, data, size);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return Fail("cannot write the archive: {}", std::strerror(errno));
      data += n;
      size -= static_cast<size_t>(n);
    }
    return {};
  }
};

TarGzWriter::TarGzWriter(std::unique_ptr<Stream> stream) : stream_(std::move(stream)) {}
TarGzWriter::TarGzWriter(TarGzWriter&&) noexcept = default;
TarGzWriter& TarGzWriter::operator=(TarGzWriter&&) noexcept = default;
TarGzWriter::~TarGzWriter() = default;

Result<TarGzWriter> TarGzWriter::Open(int fd) {
  auto zlib = LoadZlib();
  if (!zlib) return Fail(zlib.error());
  auto stream = std::make_unique<Stream>();
  stream->fd = fd;
  // 16 + 15: a gzip wrapper, whose header zlib writes with no name and a
  // time of zero unless told otherwise.
  if ((*zlib)->DeflateInit2(stream->z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return Fail("cannot start compressing the archive");
  }
  stream->zlib = *zlib;
  return TarGzWriter(std::move(stream));
}

Status TarGzWriter::Header(std::string_view name, uint64_t size, int64_t mtime) {
  auto header = ustar::FileHeader(name, size, mtime);
  if (!header) return Fail(header.error());
  return stream_->Deflate(std::string_view(header->data(), header->size()), Z_NO_FLUSH);
}

Status TarGzWriter::Pad(uint64_t size) {
  static constexpr std::array<char, ustar::kBlock> kZeros{};
  const size_t rest = (ustar::kBlock - size % ustar::kBlock) % ustar::kBlock;
  return stream_->Deflate(std::string_view(kZeros.data(), rest), Z_NO_FLUSH);
}

Status TarGzWriter::Add(std::string_view name, std::string_view bytes, int64_t mtime) {
  if (Status header = Header(name, bytes.size(), mtime); !header) return header;
  if (Status data = stream_->Deflate(bytes, Z_NO_FLUSH); !data) return data;
  return Pad(bytes.size());
}

Status TarGzWriter::AddFile(std::string_view name, const std::string& source, int64_t mtime) {
  const int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail("cannot read {}: {}", source, std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  const off_t size = lseek(fd, 0, SEEK_END);
  if (size < 0 || lseek(fd, 0, SEEK_SET) < 0) return Fail("cannot read {}: {}", source, std::strerror(errno));
  if (Status header = Header(name, static_cast<uint64_t>(size), mtime); !header) return header;
  std::array<char, 1 << 16> buffer;
  uint64_t left = static_cast<uint64_t>(size);
  while (left > 0) {
    const ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail("cannot read {}: {}", source, std::strerror(errno));
    // A file that shrank while it was copied would leave the entry short.
    if (n == 0) return Fail("cannot read {}: it changed while it was archived", source);
    const size_t taken = std::min<uint64_t>(static_cast<uint64_t>(n), left);
    if (Status data = stream_->Deflate(std::string_view(buffer.data(), taken), Z_NO_FLUSH); !data) return data;
    left -= taken;
  }
  return Pad(static_cast<uint64_t>(size));
}

Status TarGzWriter::Finish() {
  if (stream_->finished) return {};
  stream_->finished = true;
  // Two zero blocks end a tar archive.
  static constexpr std::array<char, 2 * ustar::kBlock> kEnd{};
  return stream_->Deflate(std::string_view(kEnd.data(), kEnd.size()), Z_FINISH);
}

}  // namespace vrn::archive
