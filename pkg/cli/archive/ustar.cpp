#include "pkg/cli/archive/ustar.h"

#include <algorithm>
#include <cstring>

namespace vrn::archive::ustar {
namespace {

// Offsets and sizes of the fields of a ustar header.
struct FieldAt {
  size_t offset, size;
};
constexpr FieldAt kName{0, 100}, kMode{100, 8}, kUid{108, 8}, kGid{116, 8}, kSize{124, 12}, kMtime{136, 12},
    kChecksum{148, 8}, kType{156, 1}, kMagic{257, 6}, kVersion{263, 2}, kPrefix{345, 155};

// `value` in octal, zero-padded to fill the field but its last byte, a NUL.
bool PutOctal(Block& block, FieldAt field, uint64_t value) {
  for (size_t i = field.size - 1; i-- > 0; value >>= 3) block[field.offset + i] = static_cast<char>('0' + (value & 7));
  block[field.offset + field.size - 1] = '\0';
  return value == 0;
}

unsigned Checksum(const Block& block) {
  unsigned sum = 0;
  for (size_t i = 0; i < kBlock; ++i) {
    const bool in_field = i >= kChecksum.offset && i < kChecksum.offset + kChecksum.size;
    sum += in_field ? ' ' : static_cast<unsigned char>(block[i]);
  }
  return sum;
}

std::string_view Text(const Block& block, FieldAt field) {
  std::string_view text(block.data() + field.offset, field.size);
  return text.substr(0, std::min(text.find('\0'), text.size()));
}

// An octal field: digits, optionally led by blanks and ended by blanks or NULs.
Result<uint64_t> Octal(const Block& block, FieldAt field, std::string_view what) {
  std::string_view text(block.data() + field.offset, field.size);
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  uint64_t value = 0;
  size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '7'; ++i, ++digits) {
    value = value * 8 + static_cast<uint64_t>(text[i] - '0');
  }
  for (; i < text.size(); ++i) {
    if (text[i] != ' ' && text[i] != '\0') digits = 0;
  }
  if (digits == 0) return Fail("an entry's {} is not a number", what);
  return value;
}

}  // namespace

Result<Block> FileHeader(std::string_view name, uint64_t size, int64_t mtime) {
  Block block{};
  std::string_view prefix;
  if (name.size() > kName.size) {
    // Split at a "/" so that the prefix and the rest each fit.
    // Split at the last "/" the prefix can hold: the rest is then shortest.
    const size_t slash = name.rfind('/', kPrefix.size);
    if (slash == std::string_view::npos || slash == 0 || name.size() - slash - 1 > kName.size) {
      return Fail("the path {} is too long for the archive", name);
    }
    prefix = name.substr(0, slash);
    name = name.substr(slash + 1);
  }
  if (name.empty()) return Fail("an archive entry needs a name");
  std::memcpy(block.data() + kName.offset, name.data(), name.size());
  if (!prefix.empty()) std::memcpy(block.data() + kPrefix.offset, prefix.data(), prefix.size());
  PutOctal(block, kMode, 0644);
  PutOctal(block, kUid, 0);
  PutOctal(block, kGid, 0);
  if (!PutOctal(block, kSize, size)) return Fail("the file {} is too large for the archive", name);
  if (mtime < 0 || !PutOctal(block, kMtime, static_cast<uint64_t>(mtime))) {
    return Fail("the time {} does not fit the archive", mtime);
  }
  block[kType.offset] = '0';
  std::memcpy(block.data() + kMagic.offset, "ustar", 6);
  std::memcpy(block.data() + kVersion.offset, "00", 2);
  // Six digits, a NUL and a blank, as tar writes it.
  const unsigned sum = Checksum(block);
  PutOctal(block, {kChecksum.offset, 7}, sum);
  block[kChecksum.offset + 7] = ' ';
  return block;
}

bool IsZero(const Block& block) {
  return std::all_of(block.begin(), block.end(), [](char c) { return c == '\0'; });
}

Result<Entry> ParseHeader(const Block& block) {
  auto checksum = Octal(block, kChecksum, "checksum");
  if (!checksum || *checksum != Checksum(block)) return Fail("an entry's header is damaged");
  if (Text(block, kMagic) != "ustar") return Fail("an entry's header is not a ustar header");
  auto size = Octal(block, kSize, "size");
  if (!size) return Fail(size.error());
  Entry entry;
  const std::string_view prefix = Text(block, kPrefix);
  entry.name = prefix.empty() ? std::string(Text(block, kName)) : fmt::format("{}/{}", prefix, Text(block, kName));
  entry.type = block[kType.offset] == '\0' ? '0' : block[kType.offset];
  entry.size = *size;
  return entry;
}

}  // namespace vrn::archive::ustar
