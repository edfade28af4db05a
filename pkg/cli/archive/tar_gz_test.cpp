/*
 * Tests the tar.gz writer and reader against each other, against zlib used directly, and against
 * the gzip and tar commands. WriteArchive and ReadArchive pass whole archives as strings through a
 * TempFile, since both sides work on descriptors. Gunzip lets a test look at the tar bytes the
 * writer made; Header, Entry and Gzip build archives the writer would not make, to see the reader
 * refuse them. Collect keeps what the reader delivers.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pkg/cli/archive/tar_gz_reader.h"
#include "pkg/cli/archive/tar_gz_writer.h"
#include "pkg/cli/archive/ustar.h"

namespace vrn::archive {
namespace {

// A temporary file that goes with the test.
struct TempFile {
  // mkstemp is used only to claim a unique name; its descriptor is closed at once, and later steps
  // open the file by path.
  std::string path = [] {
    std::string name = ::testing::TempDir() + "tar-XXXXXX";
    close(mkstemp(name.data()));
    return name;
  }();
  ~TempFile() { unlink(path.c_str()); }

  std::string Read() const {
    std::string bytes;
    const int fd = open(path.c_str(), O_RDONLY);
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
    close(fd);
    return bytes;
  }
  void Write(const std::string& bytes) const {
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC);
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
  }
};

struct File {
  std::string name, bytes;
};

// Returns the finished archive's bytes. Finish has to come before the file is read back, or the
// end of the stream would be missing; the descriptor is the caller's to close.
std::string WriteArchive(const std::vector<File>& files, int64_t mtime, const GzipOptions& options = {}) {
  TempFile out;
  const int fd = open(out.path.c_str(), O_WRONLY | O_TRUNC);
  auto writer = TarGzWriter::Open(fd, options);
  EXPECT_TRUE(writer);
  for (const File& file : files) EXPECT_TRUE(writer->Add(file.name, file.bytes, mtime));
  EXPECT_TRUE(writer->Finish());
  close(fd);
  return out.Read();
}

// Inflates in a single call, so the output has to fit: 20 times the input plus 64 KiB, which gives
// a 200-byte archive 69536 bytes. Anything short of Z_STREAM_END, including a full buffer or a
// wrong CRC, fails the expectation.
std::string Gunzip(const std::string& bytes) {
  z_stream z{};
  inflateInit2(&z, 16 + 15);
  std::string out(bytes.size() * 20 + (1 << 16), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  inflateEnd(&z);
  return out;
}

// Wraps a hand-made tar in a sound gzip stream, so that the reader gets past decompression and
// judges the tar itself. The extra 1024 bytes leave room for the header, the trailer and input
// that does not shrink.
std::string Gzip(const std::string& bytes) {
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY);
  std::string out(bytes.size() + 1024, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Relies on Begin coming before Data, which appends to the newest file. An entry of no bytes gets
// no Data call and keeps its empty string. After a failed read the last file may be incomplete.
class Collect : public TarVisitor {
 public:
  std::vector<File> files;
  void Begin(const std::string& path, uint64_t) override { files.push_back({path, ""}); }
  void Data(std::string_view bytes) override { files.back().bytes += bytes; }
  void End() override {}
};

Status ReadArchive(const std::string& bytes, Collect& collect, const TarLimits& limits = {}) {
  TempFile in;
  in.Write(bytes);
  const int fd = open(in.path.c_str(), O_RDONLY);
  Status status = ReadTarGz(fd, limits, collect);
  close(fd);
  return status;
}

TEST(TarGzWriter, WritesTheSameBytesForTheSameFiles) {
  const std::vector<File> files = {{"README.md", "hello\n"}, {"data/risks.csv", std::string(70000, 'x')}};
  const std::string first = WriteArchive(files, 1700000000);
  EXPECT_EQ(WriteArchive(files, 1700000000), first);
  // The time goes into each tar header, so one second more must change the archive, though the
  // gzip header's own time stays zero.
  EXPECT_NE(WriteArchive(files, 1700000001), first);
  // gzip: magic, deflate, no flags (so no name), a time of zero.
  ASSERT_GE(first.size(), 10u);
  // The length is given because the literal holds a NUL, at which a plain C string would end.
  EXPECT_EQ(first.substr(0, 4), std::string("\x1f\x8b\x08\x00", 4));
  EXPECT_EQ(first.substr(4, 4), std::string(4, '\0'));
}

// Files whose tar stream spans many blocks of the sizes below: text that
// compresses well, and noise that does not (its blocks compress to more
// than the compressor's output buffer).
std::vector<File> SeveralBlocksOfFiles() {
  std::string noise(200000, '\0');
  // A fixed seed and unsigned arithmetic, which wraps, give the same noise on every run. The top
  // byte is taken because the low bits of such a generator repeat after a short cycle.
  uint32_t state = 12345;
  for (char& c : noise) {
    state = state * 1103515245 + 12345;
    c = static_cast<char>(state >> 24);
  }
  std::string text;
  // The loop stops at the first line that reaches 150000, which makes 150037 bytes; the tar
  // listing below expects that size.
  for (int i = 0; text.size() < 150000; ++i) text += fmt::format("finding-{},open,owner-{}@example.com\n", i, i % 17);
  // The order matters: the failed-write test takes the noise by its index, 2.
  return {{"README.md", "hello\n"}, {"data/findings.csv", text}, {"data/noise.bin", noise}, {"data/z.json", "[]\n"}};
}

TEST(TarGzWriter, WritesTheSameBytesOnOneThreadAsOnSeveral) {
  const std::vector<File> files = SeveralBlocksOfFiles();
  std::string tar;  // the same whatever the block size
  // 512: every block ends on a tar block, and the last one is empty.
  // 100000: a block of noise compresses to more than one output buffer.
  for (size_t block_size : {size_t{512}, size_t{1000}, size_t{100000}, size_t{1} << 20}) {
    const std::string one = WriteArchive(files, 1700000000, {.block_size = block_size, .threads = 1});
    for (unsigned threads : {2u, 3u, 8u}) {
      EXPECT_EQ(WriteArchive(files, 1700000000, {.block_size = block_size, .threads = threads}), one)
          << block_size << " bytes a block, " << threads << " threads";
    }
    const std::string unpacked = Gunzip(one);  // checks the CRC and the size
    // Archives of different block sizes differ once compressed, so it is the unpacked tar that is
    // compared with that of the first size.
    if (tar.empty()) tar = unpacked;
    EXPECT_EQ(unpacked, tar) << block_size;
    Collect collect;
    ASSERT_TRUE(ReadArchive(one, collect)) << block_size;
    ASSERT_EQ(collect.files.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(collect.files[i].name, files[i].name);
      EXPECT_EQ(collect.files[i].bytes, files[i].bytes) << files[i].name;
    }
  }
}

// Runs a shell command and returns its standard output. The pipe is read to its end before pclose,
// so the command is not cut off while writing; pclose gives 0 only when the command exits with 0.
std::string Output(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

TEST(TarGzWriter, WritesWhatGzipAndTarAccept) {
  TempFile archive;
  archive.Write(WriteArchive(SeveralBlocksOfFiles(), 1700000000, {.block_size = 1000, .threads = 4}));
  Output("gzip -t " + archive.path);
  // TZ fixes the zone, so 1700000000 is listed as 22:13 on any machine. Owner and group appear as
  // 0/0 because the headers hold no names for them.
  EXPECT_EQ(Output("TZ=UTC tar -tvf " + archive.path),
            "-rw-r--r-- 0/0               6 2023-11-14 22:13 README.md\n"
            "-rw-r--r-- 0/0          150037 2023-11-14 22:13 data/findings.csv\n"
            "-rw-r--r-- 0/0          200000 2023-11-14 22:13 data/noise.bin\n"
            "-rw-r--r-- 0/0               3 2023-11-14 22:13 data/z.json\n");
}

TEST(TarGzWriter, ReportsAFailedWriteWhileBlocksAreCompressed) {
  // On Linux this device opens normally and fails each write with ENOSPC.
  const int fd = open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  auto writer = TarGzWriter::Open(fd, {.block_size = 512, .threads = 4});
  ASSERT_TRUE(writer);
  Status status = writer->Add("data/noise.bin", SeveralBlocksOfFiles()[2].bytes, 0);
  // The error may surface in Add or only in Finish, depending on how far the threads have come.
  // Finish is called only if Add reported nothing, so the first error is the one checked.
  if (status) status = writer->Finish();
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message(), "cannot write the archive: No space left on device");
  close(fd);
}

TEST(TarGzWriter, WritesUstarHeadersOfRegularFilesOwnedByZero) {
  const std::string tar = Gunzip(WriteArchive({{"data/a.json", "[]\n"}}, 1700000000));
  ASSERT_EQ(tar.size(), 4 * ustar::kBlock);  // header, data block, two end blocks
  // Offsets are those of the ustar header: name at 0, mode at 100, user and group ids from 108,
  // size at 124, time at 136, type at 156, magic and version at 257.
  auto field = [&](size_t offset, size_t size) { return tar.substr(offset, size); };
  EXPECT_EQ(field(0, 12), std::string("data/a.json\0", 12));
  EXPECT_EQ(field(100, 8), std::string("0000644\0", 8));
  // Cut in two because "\0" followed by more digits would be read as one longer octal escape; the
  // magic below is cut for the same reason.
  EXPECT_EQ(field(108, 16), std::string("0000000\0"
                                        "0000000\0",
                                        16));
  EXPECT_EQ(field(124, 12), std::string("00000000003\0", 12));
  // Eleven octal digits and a NUL fill the field: 1700000000 is 14524770400.
  EXPECT_EQ(field(136, 12), fmt::format("{:011o}", 1700000000) + std::string(1, '\0'));
  EXPECT_EQ(field(156, 1), "0");
  EXPECT_EQ(field(257, 8), std::string("ustar\0"
                                       "00",
                                       8));
  EXPECT_EQ(field(265, 64), std::string(64, '\0'));  // no owner or group names
  EXPECT_EQ(field(512, 3), "[]\n");
  EXPECT_EQ(tar.substr(2 * ustar::kBlock), std::string(2 * ustar::kBlock, '\0'));
}

TEST(TarGzWriter, SplitsLongPathsAndRefusesWhatDoesNotFit) {
  // 211 characters, too many for the 100-byte name field, but the slash lets 120 go into the
  // prefix and 90 into the name. The reader has to join them again.
  const std::string deep = std::string(120, 'd') + "/" + std::string(90, 'f');
  Collect collect;
  ASSERT_TRUE(ReadArchive(WriteArchive({{deep, "x"}}, 0), collect));
  ASSERT_EQ(collect.files.size(), 1u);
  EXPECT_EQ(collect.files[0].name, deep);

  TempFile out;
  const int fd = open(out.path.c_str(), O_WRONLY);
  auto writer = TarGzWriter::Open(fd);
  ASSERT_TRUE(writer);
  // With no slash there is nowhere to split; in the next case the part after the slash is still
  // 101 characters. The last case has a path that fits and a negative time.
  EXPECT_FALSE(writer->Add(std::string(101, 'f'), "x", 0));
  EXPECT_FALSE(writer->Add("a/" + std::string(101, 'f'), "x", 0));
  EXPECT_FALSE(writer->Add("a", "x", -1));
  close(fd);
}

TEST(TarGzReader, ReadsWhatTheWriterWrote) {
  // The sizes are the edge cases: no data at all, one exact block without padding, and more than
  // the reader's 64 KiB buffer, so that the data arrives in several pieces.
  const std::vector<File> files = {{"a", ""}, {"b/c", std::string(512, 'y')}, {"d", std::string(100000, 'z')}};
  Collect collect;
  ASSERT_TRUE(ReadArchive(WriteArchive(files, 5), collect));
  ASSERT_EQ(collect.files.size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(collect.files[i].name, files[i].name);
    EXPECT_EQ(collect.files[i].bytes, files[i].bytes) << files[i].name;
  }
}

// A header as another tool may write it: the name and type given, the
// checksum made again.
std::string Header(const std::string& name, char type, uint64_t size) {
  auto block = ustar::FileHeader("placeholder", size, 0);
  EXPECT_TRUE(block);
  // The whole name field is cleared first, or the tail of "placeholder" would remain behind a
  // shorter name.
  std::memset(block->data(), 0, 100);
  std::memcpy(block->data(), name.data(), std::min<size_t>(name.size(), 100));
  (*block)[156] = type;
  // The checksum is defined with its own eight bytes counted as spaces, so they are blanked before
  // the sum is taken, and after the name and type are in place.
  std::memset(block->data() + 148, ' ', 8);
  unsigned sum = 0;
  for (char c : *block) sum += static_cast<unsigned char>(c);
  std::string checksum = fmt::format("{:06o}", sum);
  // Copies six digits and the NUL; the eighth byte stays a space. Six digits are enough, as 512
  // bytes of 255 sum to 130560, or 377000 in octal.
  std::memcpy(block->data() + 148, checksum.c_str(), 7);
  return std::string(block->data(), block->size());
}

std::string Entry(const std::string& name, char type, const std::string& bytes) {
  // One byte of data gets 511 of padding; empty data gets none, thanks to the outer remainder.
  return Header(name, type, bytes.size()) + bytes + std::string((512 - bytes.size() % 512) % 512, '\0');
}

// Two zero blocks, the regular end of a tar.
const std::string kEnd(1024, '\0');

TEST(TarGzReader, RefusesWhatAPackageNeverHolds) {
  struct Case {
    std::string name, tar, message;
    TarLimits limits = {};
  };
  std::string damaged = Entry("a", '0', "x");
  // The name changes after the checksum was made, so the sum no longer matches.
  damaged[0] = 'b';
  // Limits are set only where a case is about them. In "too large in all" the first 6 bytes leave
  // 4 of the 10 allowed, so the second entry is refused. In "truncated data" the header promises
  // 2000 bytes, 2048 with padding, and the stream ends after 600.
  const std::vector<Case> cases = {
      {"absolute path", Entry("/etc/passwd", '0', "x") + kEnd, "the archive holds an unsafe path /etc/passwd"},
      {"parent step", Entry("data/../../x", '0', "x") + kEnd, "the archive holds an unsafe path data/../../x"},
      {"symbolic link", Entry("data/a.json", '2', "") + kEnd, "the archive entry data/a.json is a symbolic link"},
      {"hard link", Entry("data/a.json", '1', "") + kEnd, "the archive entry data/a.json is a hard link"},
      {"folder", Entry("data", '5', "") + kEnd, "the archive entry data is a folder"},
      {"extended header", Entry("x", 'x', "") + kEnd, "the archive entry x is not a regular file"},
      {"twice", Entry("a", '0', "1") + Entry("a", '0', "2") + kEnd, "the archive holds a twice"},
      {"too many",
       Entry("a", '0', "") + Entry("b", '0', "") + Entry("c", '0', "") + kEnd,
       "the archive holds more than 2 files",
       {.max_entries = 2}},
      {"too large",
       Entry("a", '0', std::string(11, 'x')) + kEnd,
       "the archive entry a is larger than allowed",
       {.max_entry_bytes = 10}},
      {"too large in all",
       Entry("a", '0', std::string(6, 'x')) + Entry("b", '0', std::string(6, 'x')) + kEnd,
       "the archive entry b is larger than allowed",
       {.max_total_bytes = 10}},
      {"truncated data", Header("a", '0', 2000) + std::string(600, 'x'), "the archive is truncated"},
      {"damaged header", damaged + kEnd, "an entry's header is damaged"},
  };
  for (const Case& c : cases) {
    Collect collect;
    Status status = ReadArchive(Gzip(c.tar), collect, c.limits);
    ASSERT_FALSE(status) << c.name;
    // The exact message is compared, so a case cannot pass by being refused for another reason.
    EXPECT_EQ(status.error().message(), c.message) << c.name;
  }
}

TEST(TarGzReader, RefusesWhatIsNotGzip) {
  Collect collect;
  // A bare tar: its first byte is the "a" of the name, not the gzip magic.
  Status status = ReadArchive(Entry("a", '0', "x") + kEnd, collect);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message(), "the archive is not gzip-compressed data");
  std::string cut = WriteArchive({{"a", std::string(5000, 'q')}}, 0);
  // Half of a valid stream: the file runs out before the deflate data ends, which is reported as a
  // cut and not as bad data.
  status = ReadArchive(cut.substr(0, cut.size() / 2), collect);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message(), "the archive is truncated");
}

TEST(SafeRelativePath, AcceptsOnlyPlainRelativePaths) {
  // Dots are fine inside a longer step, as in "a.b" and "..c"; only a step that is exactly "." or
  // ".." is refused.
  for (const char* good : {"a", "data/risks.csv", "a.b/..c"}) EXPECT_TRUE(SafeRelativePath(good)) << good;
  for (const char* bad : {"", "/a", "a/", "a//b", "./a", "a/./b", "..", "a/..", "a\\b"}) {
    EXPECT_FALSE(SafeRelativePath(bad)) << bad;
  }
}

}  // namespace
}  // namespace vrn::archive
