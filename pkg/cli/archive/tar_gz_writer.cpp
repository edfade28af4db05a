/*
 * Turns files into tar entries and feeds them to one parallel gzip stream: a 512-byte header, the
 * data, then zeros up to the next block boundary. Add takes the data from memory and AddFile
 * copies it from disk in pieces, both through the same header and padding steps. Everything goes
 * straight into the stream held by gzip_, so a failure after the header leaves a partial entry
 * behind. Finish has to be the last step, since it writes the end marker and closes the stream.
 */
#include "pkg/cli/archive/tar_gz_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "pkg/cli/archive/ustar.h"

namespace vrn::archive {

TarGzWriter::TarGzWriter(std::unique_ptr<ParallelGzip> gzip) : gzip_(std::move(gzip)) {}
TarGzWriter::TarGzWriter(TarGzWriter&&) noexcept = default;
TarGzWriter& TarGzWriter::operator=(TarGzWriter&&) noexcept = default;
TarGzWriter::~TarGzWriter() = default;

Result<TarGzWriter> TarGzWriter::Open(int fd, const GzipOptions& options) {
  auto gzip = ParallelGzip::Open(fd, options);
  if (!gzip) return Fail(gzip.error());
  return TarGzWriter(std::move(*gzip));
}

Status TarGzWriter::Header(std::string_view name, uint64_t size, int64_t mtime) {
  auto header = ustar::FileHeader(name, size, mtime);
  if (!header) return Fail(header.error());
  return gzip_->Write(std::string_view(header->data(), header->size()));
}

Status TarGzWriter::Pad(uint64_t size) {
  static constexpr std::array<char, ustar::kBlock> kZeros{};
  // The outer modulo turns a full block into none: a size of 1000 gives 512 - 488 = 24 zeros,
  // while 1024 gives 512 % 512 = 0.
  const size_t rest = (ustar::kBlock - size % ustar::kBlock) % ustar::kBlock;
  return gzip_->Write(std::string_view(kZeros.data(), rest));
}

Status TarGzWriter::Add(std::string_view name, std::string_view bytes, int64_t mtime) {
  if (Status header = Header(name, bytes.size(), mtime); !header) return header;
  if (Status data = gzip_->Write(bytes); !data) return data;
  return Pad(bytes.size());
}

Status TarGzWriter::AddFile(std::string_view name, const std::string& source, int64_t mtime) {
  const int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail("cannot read {}: {}", source, std::strerror(errno));
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  // The header goes out before the data and states its length, so the size is measured first; the
  // source must therefore be seekable.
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
    // A file that grew meanwhile can yield more than the header states; the cap keeps the entry at
    // exactly `size` bytes.
    const size_t taken = std::min<uint64_t>(static_cast<uint64_t>(n), left);
    if (Status data = gzip_->Write(std::string_view(buffer.data(), taken)); !data) return data;
    left -= taken;
  }
  return Pad(static_cast<uint64_t>(size));
}

Status TarGzWriter::Finish() {
  if (gzip_->finished()) return {};
  // Two zero blocks end a tar archive.
  static constexpr std::array<char, 2 * ustar::kBlock> kEnd{};
  if (Status end = gzip_->Write(std::string_view(kEnd.data(), kEnd.size())); !end) return end;
  return gzip_->Finish();
}

}  // namespace vrn::archive
