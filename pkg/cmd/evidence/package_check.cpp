/*
 * Reads an evidence package, from a folder or from a gzip-compressed tar, and reports where its
 * files disagree with its own manifest and checksum list. Both readers feed one Gather, file by
 * file in the order Begin, Data, End, and hand back its map from path to what was found.
 * CheckPackage then works on that map alone: it parses the two lists from the bytes kept for them,
 * compares each listed file with the one found, and returns one line per path with a problem. An
 * empty result means that everything agreed.
 */
#include "pkg/cmd/evidence/package_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "pkg/cli/archive/tar_gz_reader.h"
#include "pkg/cli/digest/digest.h"
#include "pkg/cli/text/visible.h"
#include "pkg/cmd/evidence/package.h"
#include "pkg/cmd/evidence/record_count.h"

namespace vrn::cmd::evidence {
namespace {

// The lists are kept whole to be read; a package's are a few kilobytes.
constexpr uint64_t kMaxListBytes = uint64_t{64} << 20;

// Hashes, measures and counts each file as its bytes go by.
class Gather : public archive::TarVisitor {
 public:
  explicit Gather(digest::Digest digest) : digest_(std::move(digest)) {}

  void Begin(const std::string& path, uint64_t) override {
    path_ = path;
    // End moved the previous file's entry away, so size, hash and bytes start afresh here.
    file_ = {};
    auto started = digest::Digest::Start(digest::Algorithm::kSha256);
    if (started) digest_ = std::move(*started);
    // Cleared for each file, so that one which is neither data JSON nor data CSV ends without a
    // record count instead of inheriting the previous one's.
    count_.reset();
    if (path.starts_with("data/") && path.ends_with(".json")) count_.emplace(RecordCount::Format::kJSON);
    if (path.starts_with("data/") && path.ends_with(".csv")) count_.emplace(RecordCount::Format::kCSV);
    keep_ = path == kManifest || path == kChecksums;
  }
  void Data(std::string_view bytes) override {
    digest_.Update(bytes);
    file_.size += bytes.size();
    if (count_) count_->Feed(bytes);
    // Only the two lists keep their bytes, so memory does not grow with the data files; hash, size
    // and count have taken the piece by now in any case.
    if (keep_ && file_.bytes.size() + bytes.size() <= kMaxListBytes) file_.bytes += bytes;
  }
  void End() override {
    file_.sha256 = digest_.Hex();
    if (count_) file_.records = count_->count();
    files[path_] = std::move(file_);
  }

  std::map<std::string, FoundFile> files;

 private:
  digest::Digest digest_;
  std::string path_;
  FoundFile file_;
  std::optional<RecordCount> count_;
  bool keep_ = false;
};

// A constructor cannot return a failure, so the first digest is started here and handed in.
Result<Gather> NewGather() {
  auto digest = digest::Digest::Start(digest::Algorithm::kSha256);
  if (!digest) return Fail(digest.error());
  return Gather(std::move(*digest));
}

// Stands in for the archive reader when the file lies in a folder. A failed read returns before
// End, so a file read halfway never enters the map.
Status ReadInto(const std::filesystem::path& path, const std::string& name, Gather& gather) {
  // ReadFolder has already refused links; O_NOFOLLOW makes the open fail if the name has become
  // one since.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return Fail("cannot read {}: {}", text::Visible(name), std::strerror(errno));
  gather.Begin(name, 0);
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return Fail("cannot read {}: {}", text::Visible(name), std::strerror(errno));
    }
    if (n == 0) break;
    gather.Data(std::string_view(buffer, static_cast<size_t>(n)));
  }
  close(fd);
  gather.End();
  return {};
}

struct Listed {
  uint64_t size = 0;
  std::string sha256;
  std::optional<int64_t> records;
};

// The manifest's files by path, or why it cannot be read.
Result<std::map<std::string, Listed>> ManifestFiles(const std::string& text) {
  try {
    const nlohmann::json manifest = nlohmann::json::parse(text);
    std::map<std::string, Listed> files;
    for (const nlohmann::json& file : manifest.at("files")) {
      Listed listed;
      listed.size = file.at("size").get<uint64_t>();
      listed.sha256 = file.at("sha256").get<std::string>();
      // The key must be there even for a file without records: null leaves the count empty, while
      // an absent key throws and the whole manifest is refused.
      if (!file.at("records").is_null()) listed.records = file.at("records").get<int64_t>();
      files[file.at("path").get<std::string>()] = listed;
    }
    return files;
  } catch (const nlohmann::json::exception&) {
    return Fail("it is not a manifest of an evidence package");
  }
}

// SHA256SUMS as sha256sum writes it: "<hex>  <path>" (or " *" for binary).
Result<std::map<std::string, std::string>> Checksums(const std::string& text) {
  std::map<std::string, std::string> sums;
  size_t start = 0, number = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    ++number;
    // 64 hex digits, two separator characters and at least one of path make 67, so a line of 66
    // fails. The length test comes first and also guards line[64] and line[65] below. Capital hex
    // digits are refused, as the sums are later compared as text.
    const bool hex = line.size() > 66 && line.substr(0, 64).find_first_not_of("0123456789abcdef") == std::string::npos;
    if (!hex || line[64] != ' ' || (line[65] != ' ' && line[65] != '*')) {
      return Fail("line {} is not a checksum line", number);
    }
    sums[std::string(line.substr(66))] = std::string(line.substr(0, 64));
    // Steps over the line break. After a last line without one, start becomes size + 1, which ends
    // the loop too.
    start = end + 1;
  }
  return sums;
}

}  // namespace

Result<std::map<std::string, FoundFile>> ReadFolder(const std::string& folder) {
  auto gather = NewGather();
  if (!gather) return Fail(gather.error());
  std::error_code error;
  std::filesystem::recursive_directory_iterator it(folder, error), end;
  if (error) return Fail("cannot read {}: {}", folder, error.message());
  for (; it != end; it.increment(error)) {
    if (error) return Fail("cannot read {}: {}", folder, error.message());
    // Relative and with "/" between steps, so that the name compares equal to the paths in the
    // lists.
    const std::string name = std::filesystem::relative(it->path(), folder).generic_string();
    // The status of the entry itself, not of a link's target: a link counts as neither folder nor
    // regular file and is refused below.
    const auto status = it->symlink_status();
    if (std::filesystem::is_directory(status)) continue;
    if (!std::filesystem::is_regular_file(status)) {
      return Fail("{} in the package is not a regular file", text::Visible(name));
    }
    if (Status read = ReadInto(it->path(), name, *gather); !read) return Fail(read.error());
  }
  // A failed increment also makes the iterator equal to end, so the loop stops before its own test
  // and the error has to be caught here.
  if (error) return Fail("cannot read {}: {}", folder, error.message());
  return std::move(gather->files);
}

Result<std::map<std::string, FoundFile>> ReadArchive(const std::string& file) {
  auto gather = NewGather();
  if (!gather) return Fail(gather.error());
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail("cannot read {}: {}", file, std::strerror(errno));
  Status read = archive::ReadTarGz(fd, archive::TarLimits{}, *gather);
  // Closed before the result is looked at, so that both outcomes release it.
  close(fd);
  if (!read) return Fail(Wrap(fmt::format("cannot read {}", file), Error(text::Visible(read.error().message()))));
  return std::move(gather->files);
}

std::vector<std::string> CheckPackage(const std::map<std::string, FoundFile>& files) {
  std::map<std::string, std::string> problems;  // by path
  auto note = [&](const std::string& path, std::string problem) {
    // The first problem noted for a path stays: a file missing from both lists gives one line, and
    // the manifest's finding wins over the checksum's. The path goes in as an argument, so braces
    // in it are not taken for a placeholder.
    problems.try_emplace(path, fmt::format(fmt::runtime(problem), text::Visible(path)));
  };
  const std::string manifest_name(kManifest), sums_name(kChecksums);

  std::map<std::string, Listed> listed;
  if (auto manifest = files.find(manifest_name); manifest == files.end()) {
    note(manifest_name, "missing: {}");
  } else if (auto read = ManifestFiles(manifest->second.bytes); !read) {
    note(manifest_name, "differs: {} (" + read.error().message() + ")");
  } else {
    listed = std::move(*read);
  }
  std::map<std::string, std::string> sums;
  if (auto found = files.find(sums_name); found == files.end()) {
    note(sums_name, "missing: {}");
  } else if (auto read = Checksums(found->second.bytes); !read) {
    note(sums_name, "differs: {} (" + read.error().message() + ")");
  } else {
    sums = std::move(*read);
  }

  for (const auto& [path, entry] : listed) {
    auto found = files.find(path);
    if (found == files.end()) {
      note(path, "missing: {}");
      continue;
    }
    std::vector<std::string> what;
    if (found->second.sha256 != entry.sha256) what.push_back("SHA-256");
    if (found->second.size != entry.size) what.push_back("size");
    // Two empty counts are equal; a count on one side only is a difference.
    if (found->second.records != entry.records) what.push_back("records");
    // The doubled braces leave one "{}" for note to fill: a wrong hash and size give "differs: {}
    // (SHA-256, size)" here, and the path is put in afterwards.
    if (!what.empty()) note(path, fmt::format("differs: {{}} ({})", fmt::join(what, ", ")));
  }
  for (const auto& [path, sha256] : sums) {
    auto found = files.find(path);
    if (found == files.end()) {
      note(path, "missing: {}");
    } else if (found->second.sha256 != sha256) {
      note(path, "differs: {} (SHA-256)");
    }
  }
  // The two lists are not expected to list themselves. Being in either list is enough for the
  // others, so if one list cannot be read, the files named in the other are still not extra.
  for (const auto& [path, file] : files) {
    if (path == manifest_name || path == sums_name) continue;
    if (!listed.contains(path) && !sums.contains(path)) note(path, "extra: {}");
  }
  std::vector<std::string> lines;
  // The map is ordered by path, and so are the lines.
  for (auto& [path, line] : problems) lines.push_back(std::move(line));
  return lines;
}

}  // namespace vrn::cmd::evidence
