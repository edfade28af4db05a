/*
 * Keeps the text of records in a file and an index of ID, offset and sizes in memory. Add appends
 * to the file, Sort orders the index alone, and Cuts and ForEach then work along that order. Sort
 * has to come before ForEach for another reason too: it flushes the stream, while Read goes past
 * the stream's buffer to the descriptor.
 */
#include "pkg/cmd/evidence/record_spool.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <tuple>

namespace vrn::cmd::evidence {
namespace {

// The cells of a record are kept joined by NUL, which their JSON text never
// holds unescaped.
constexpr char kCellEnd = '\0';

}  // namespace

Result<RecordSpool> RecordSpool::Create(std::filesystem::path path) {
  // The "x" makes the call fail when the path already exists, so no other file is overwritten; "e"
  // closes the descriptor on exec.
  FILE* file = std::fopen(path.c_str(), "w+xe");
  if (file == nullptr) return Fail("cannot create {}: {}", path.string(), std::strerror(errno));
  return RecordSpool(std::move(path), file);
}

RecordSpool::RecordSpool(RecordSpool&& other) noexcept
    : path_(std::move(other.path_)), file_(other.file_), end_(other.end_), index_(std::move(other.index_)) {
  // The null file tells the destructor of the moved-from spool not to close or remove what the new
  // one now owns.
  other.file_ = nullptr;
}

RecordSpool::~RecordSpool() {
  if (file_ == nullptr) return;
  std::fclose(file_);
  unlink(path_.c_str());
}

Status RecordSpool::Add(std::string_view id, std::string_view json, const std::vector<std::string>& cells) {
  scratch_.assign(json);
  // The NUL ends each cell rather than separating two, so empty cells survive and a record without
  // cells adds no bytes.
  for (const std::string& cell : cells) (scratch_ += cell) += kCellEnd;
  const size_t cells_size = scratch_.size() - json.size();
  // Checking the sum covers both casts below and the 32-bit addition of the two sizes in ForEach.
  if (scratch_.size() > std::numeric_limits<uint32_t>::max()) return Fail("a record of {} is too large", id);
  if (std::fwrite(scratch_.data(), 1, scratch_.size(), file_) != scratch_.size()) {
    return Fail("cannot write {}: {}", path_.string(), std::strerror(errno));
  }
  index_.push_back({std::string(id), end_, static_cast<uint32_t>(json.size()), static_cast<uint32_t>(cells_size)});
  end_ += scratch_.size();
  return {};
}

// Offsets grow with each Add, so as the second key they settle ties even though std::sort is not
// stable.
Status RecordSpool::Sort() {
  if (std::fflush(file_) != 0) return Fail("cannot write {}: {}", path_.string(), std::strerror(errno));
  // Records of one ID keep the order they came in.
  std::sort(index_.begin(), index_.end(),
            [](const Place& a, const Place& b) { return std::tie(a.id, a.offset) < std::tie(b.id, b.offset); });
  return {};
}

Status RecordSpool::Read(uint64_t offset, size_t size, std::string& into) const {
  into.resize(size);
  size_t done = 0;
  while (done < size) {
    // pread leaves the shared file position alone, which lets several threads read at once. It may
    // return fewer bytes than asked, hence the loop.
    const ssize_t n = pread(fileno(file_), into.data() + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail("cannot read {}: {}", path_.string(), n < 0 ? std::strerror(errno) : "it is short");
    done += static_cast<size_t>(n);
  }
  return {};
}

// With three records of 30 bytes and `bytes` 40, the first two reach 60 and the cuts are 0, 2, 3.
// An empty spool gives only 0.
std::vector<size_t> RecordSpool::Cuts(size_t bytes) const {
  std::vector<size_t> cuts = {0};
  size_t gathered = 0;
  for (size_t i = 0; i < index_.size(); ++i) {
    if (gathered >= bytes) {
      cuts.push_back(i);
      gathered = 0;
    }
    gathered += index_[i].json_size + index_[i].cells_size;
  }
  if (!index_.empty()) cuts.push_back(index_.size());
  return cuts;
}

Status RecordSpool::ForEach(
    size_t begin, size_t end,
    const std::function<Status(std::string& json, std::vector<std::string>& cells)>& each) const {
  std::string text, json;
  std::vector<std::string> cells;
  for (size_t i = begin; i < std::min(end, index_.size()); ++i) {
    const Place& place = index_[i];
    if (Status read = Read(place.offset, place.json_size + place.cells_size, text); !read) return read;
    json.assign(text, 0, place.json_size);
    cells.clear();
    for (size_t start = place.json_size; start < text.size();) {
      const size_t cell_end = text.find(kCellEnd, start);
      cells.emplace_back(text, start, cell_end - start);
      start = cell_end + 1;
    }
    if (Status given = each(json, cells); !given) return given;
  }
  return {};
}

}  // namespace vrn::cmd::evidence
