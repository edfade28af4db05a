#include "pkg/cli/prompt/keys.h"

#include <poll.h>
#include <unistd.h>
#include <utf8proc.h>

#include <cerrno>
#include <cstring>

namespace vrn::prompt {
namespace {

// How long to wait for the rest of an escape sequence or character. Keys
// that send several bytes send them together, so a short wait tells a lone
// Esc from the start of an arrow key.
constexpr int kSequenceWaitMs = 50;

DecodedKey Simple(KeyType type, size_t length) { return {Key{type, {}}, length}; }

KeyType ArrowFor(char final) {
  switch (final) {
    case 'A': return KeyType::kUp;
    case 'B': return KeyType::kDown;
    case 'C': return KeyType::kRight;
    case 'D': return KeyType::kLeft;
    default: return KeyType::kOther;
  }
}

std::optional<DecodedKey> DecodeEscape(std::string_view bytes, bool complete) {
  if (bytes.size() == 1) {
    if (!complete) return std::nullopt;
    return Simple(KeyType::kEscape, 1);
  }
  if (bytes[1] == '[') {
    // Control sequence: parameter and intermediate bytes, then a final byte.
    for (size_t i = 2; i < bytes.size(); ++i) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (c >= 0x40 && c <= 0x7e) return Simple(ArrowFor(bytes[i]), i + 1);
      if (c < 0x20 || c > 0x3f) return Simple(KeyType::kEscape, 1);
    }
    if (!complete) return std::nullopt;
    return Simple(KeyType::kEscape, 1);
  }
  if (bytes[1] == 'O') {
    // Arrow keys in application mode.
    if (bytes.size() < 3) {
      if (!complete) return std::nullopt;
      return Simple(KeyType::kEscape, 1);
    }
    return Simple(ArrowFor(bytes[2]), 3);
  }
  // Esc followed by another key (as Alt sends it): the Esc on its own.
  return Simple(KeyType::kEscape, 1);
}

std::optional<DecodedKey> DecodeCharacter(std::string_view bytes, bool complete) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const size_t needed = lead >= 0xc2 && lead <= 0xdf   ? 2
                        : lead >= 0xe0 && lead <= 0xef ? 3
                        : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                       : 0;
  if (needed == 0) return Simple(KeyType::kOther, 1);
  for (size_t i = 1; i < needed && i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80 || c > 0xbf) return Simple(KeyType::kOther, 1);
  }
  if (bytes.size() < needed) {
    if (!complete) return std::nullopt;
    return Simple(KeyType::kOther, bytes.size());
  }
  utf8proc_int32_t code_point = 0;
  const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(bytes.data()),
                                       static_cast<utf8proc_ssize_t>(needed), &code_point);
  if (length != static_cast<utf8proc_ssize_t>(needed)) return Simple(KeyType::kOther, 1);
  if (code_point >= 0x80 && code_point <= 0x9f) return Simple(KeyType::kOther, needed);
  return DecodedKey{Key{KeyType::kCharacter, std::string(bytes.substr(0, needed))}, needed};
}

}  // namespace

std::optional<DecodedKey> DecodeKey(std::string_view bytes, bool complete) {
  const auto first = static_cast<unsigned char>(bytes[0]);
  switch (first) {
    case 0x03: return Simple(KeyType::kCtrlC, 1);
    case 0x04: return Simple(KeyType::kCtrlD, 1);
    case 0x05: return Simple(KeyType::kCtrlE, 1);
    case 0x08:
    case 0x7f: return Simple(KeyType::kBackspace, 1);
    case 0x09: return Simple(KeyType::kTab, 1);
    case 0x0a:
    case 0x0d: return Simple(KeyType::kEnter, 1);
    case 0x15: return Simple(KeyType::kCtrlU, 1);
    case 0x17: return Simple(KeyType::kCtrlW, 1);
    case 0x1a: return Simple(KeyType::kCtrlZ, 1);
    case 0x1b: return DecodeEscape(bytes, complete);
    default: break;
  }
  if (first < 0x20) return Simple(KeyType::kOther, 1);
  if (first < 0x80) return DecodedKey{Key{KeyType::kCharacter, std::string(1, bytes[0])}, 1};
  return DecodeCharacter(bytes, complete);
}

Result<Key> KeyReader::Next() {
  bool complete = false;
  while (true) {
    if (!pending_.empty()) {
      if (auto decoded = DecodeKey(pending_, complete)) {
        pending_.erase(0, decoded->length);
        return std::move(decoded->key);
      }
      // Only the start of a key: wait briefly for the rest.
      pollfd ready{fd_, POLLIN, 0};
      const int polled = poll(&ready, 1, kSequenceWaitMs);
      if (polled < 0 && errno == EINTR) return Key{};
      if (polled == 0) {
        complete = true;
        continue;
      }
    }
    char buffer[256];
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got > 0) {
      pending_.append(buffer, static_cast<size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) return Key{};
    // End of file, or EIO from a terminal that hung up.
    if (got == 0 || errno == EIO) {
      if (!pending_.empty()) {
        complete = true;
        continue;
      }
      return Key{KeyType::kEndOfInput, {}};
    }
    return Fail("cannot read from the terminal: {}", std::strerror(errno));
  }
}

}  // namespace vrn::prompt
