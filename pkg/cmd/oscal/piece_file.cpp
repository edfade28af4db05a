/*
 * Keeps pieces of text one after another in a nameless temporary file, with the offset and size of
 * each in memory. Add appends at the end and Read fetches by number with pread, which leaves the
 * write position alone, so the two can be mixed. The first write failure is kept and makes later
 * calls of Written and Read fail.
 */
#include "pkg/cmd/oscal/piece_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vrn::cmd::oscal {
namespace {

std::string Reason(int error_number) {
  std::string reason = std::strerror(error_number);
  if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
  return reason;
}

std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// A file without a name in `folder`: O_TMPFILE where the file system has it,
// else a named one removed at once.
int OpenUnnamed(const std::string& folder) {
  const int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // These two errors mean that O_TMPFILE is not supported here; another one, such as a missing
  // folder, is final. An unlinked file lives on until its descriptor is closed.
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return fd;
  std::string path = folder + "/.vrn-pieces-XXXXXX";
  const int named = mkostemp(path.data(), O_CLOEXEC);
  if (named >= 0) unlink(path.c_str());
  return named;
}

}  // namespace

Result<PieceFile> PieceFile::Create() {
  const std::string folder = TemporaryFolder();
  const int fd = OpenUnnamed(folder);
  if (fd < 0) return Fail("cannot create a temporary file in {}: {}", folder, Reason(errno));
  return PieceFile(fd);
}

// The source is left with -1, so that its destructor does not close the descriptor now held here.
PieceFile::PieceFile(PieceFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      pieces_(std::move(other.pieces_)),
      failure_(std::move(other.failure_)) {}

PieceFile::~PieceFile() {
  if (fd_ >= 0) close(fd_);
}

size_t PieceFile::Add(std::string_view piece) {
  // Recorded even when the write fails or the piece is empty, so numbers stay in step with calls.
  // After "first" and "", the next piece has number 2 and offset 5.
  pieces_.push_back({size_, piece.size()});
  while (!failure_ && !piece.empty()) {
    const ssize_t n = write(fd_, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failure_ = Error("cannot write a temporary file: " + Reason(errno));
      break;
    }
    piece.remove_prefix(static_cast<size_t>(n));
    size_ += n;
  }
  return pieces_.size() - 1;
}

Status PieceFile::Written() const {
  if (failure_) return Fail(*failure_);
  return {};
}

Result<std::string> PieceFile::Read(size_t piece) const {
  if (failure_) return Fail(*failure_);
  // A number that Add never gave makes at() throw.
  const Extent extent = pieces_.at(piece);
  std::string text(extent.size, '\0');
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = pread(fd_, text.data() + done, text.size() - done, extent.offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 is the end of the file, where errno says nothing, hence the separate reason.
    if (n <= 0) return Fail("cannot read a temporary file: {}", n < 0 ? Reason(errno) : "it is shorter than written");
    done += static_cast<size_t>(n);
  }
  return text;
}

}  // namespace vrn::cmd::oscal
