#pragma once

// The keys a prompt reacts to, decoded from the bytes a terminal sends in
// raw mode: UTF-8 characters, control keys and the escape sequences of the
// arrow keys.

#include <optional>
#include <string>
#include <string_view>

#include "pkg/cli/error/error.h"

namespace vrn::prompt {

enum class KeyType {
  kCharacter,  // a printable character, in Key::text
  kEnter,
  kBackspace,
  kTab,
  kUp,
  kDown,
  kLeft,
  kRight,
  kEscape,
  kCtrlC,
  kCtrlD,
  kCtrlE,
  kCtrlU,
  kCtrlW,
  kCtrlZ,
  kOther,       // a key no prompt uses (function keys, other control keys, stray bytes)
  kEndOfInput,  // the terminal has nothing more to give
  kNone,        // nothing was typed: the wait was interrupted (after a stop, for instance)
};

struct Key {
  KeyType type = KeyType::kNone;
  std::string text;  // the character's UTF-8, for kCharacter
};

struct DecodedKey {
  Key key;
  size_t length = 0;  // bytes it took
};

// The key at the front of bytes (which must not be empty). When they hold
// only the start of a key, gives nothing unless `complete` says no more bytes
// follow: then a lone Esc is the Escape key and a cut-off character is a
// kOther. Bytes that are not valid UTF-8 are kOther, one at a time.
std::optional<DecodedKey> DecodeKey(std::string_view bytes, bool complete);

// Reads keys from a terminal in raw mode.
class KeyReader {
 public:
  explicit KeyReader(int fd) : fd_(fd) {}

  // The next key. A read interrupted by a signal gives kNone; a terminal that
  // hung up gives kEndOfInput.
  Result<Key> Next();

 private:
  int fd_;
  std::string pending_;
};

}  // namespace vrn::prompt
