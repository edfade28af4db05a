#include "pkg/cli/style/width.h"

#include <sys/ioctl.h>
#include <unistd.h>
#include <utf8proc.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <vector>

#include "pkg/cli/text/grapheme.h"

namespace vrn::style {
namespace {

// A cluster is as wide as its widest code point: a base character with
// combining marks keeps the base's width, a joined emoji sequence shows as
// one emoji.
int ClusterWidth(std::string_view cluster) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(cluster.data());
  int width = 0;
  size_t pos = 0;
  while (pos < cluster.size()) {
    utf8proc_int32_t code_point = 0;
    utf8proc_ssize_t length = utf8proc_iterate(
        bytes + pos, static_cast<utf8proc_ssize_t>(cluster.size() - pos), &code_point);
    if (length <= 0) return 1;  // an invalid byte, always a cluster of its own
    width = std::max(width, utf8proc_charwidth(code_point));
    pos += static_cast<size_t>(length);
  }
  return width;
}

// The length of the escape sequence at the front of text, 0 when there is
// none. One cut off at the end runs to the end.
size_t EscapeLength(std::string_view text) {
  if (text.size() < 2 || text[0] != '\x1b' || text[1] != '[') return 0;
  for (size_t i = 2; i < text.size(); ++i) {
    if (text[i] >= 0x40 && text[i] <= 0x7e) return i + 1;
  }
  return text.size();
}

struct Piece {
  std::string_view text;
  int width;
  bool escape;
};

// Escape sequences whole, and the user-perceived characters of the text
// between them, which is split on its own so that a sequence never joins
// the characters around it.
std::vector<Piece> Pieces(std::string_view text) {
  std::vector<Piece> pieces;
  size_t pos = 0;
  while (pos < text.size()) {
    if (const size_t escape = EscapeLength(text.substr(pos)); escape > 0) {
      pieces.push_back({text.substr(pos, escape), 0, true});
      pos += escape;
      continue;
    }
    size_t end = text.find('\x1b', pos + 1);
    if (end == std::string_view::npos) end = text.size();
    for (std::string_view cluster : text::Graphemes(text.substr(pos, end - pos))) {
      pieces.push_back({cluster, ClusterWidth(cluster), false});
    }
    pos = end;
  }
  return pieces;
}

// Text of printable ASCII only, where every byte is a character one cell
// wide: most cells of most tables, measured without segmenting them.
bool IsPrintableAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

}  // namespace

int DisplayWidth(std::string_view text) {
  if (IsPrintableAscii(text)) return static_cast<int>(text.size());
  int width = 0;
  for (std::string_view cluster : text::Graphemes(text)) width += ClusterWidth(cluster);
  return width;
}

std::string Truncate(std::string_view text, int cells) {
  if (IsPrintableAscii(text)) {
    if (static_cast<int>(text.size()) <= cells) return std::string(text);
    if (cells <= 0) return "";
    return std::string(text.substr(0, static_cast<size_t>(cells - 1))) + "\u2026";
  }
  const std::vector<Piece> pieces = Pieces(text);
  int whole = 0;
  for (const Piece& piece : pieces) whole += piece.width;
  if (whole <= cells) return std::string(text);

  const int room = cells - 1;  // the last cell is the ellipsis's
  std::string out;
  int used = 0;
  bool cut = false;
  for (const Piece& piece : pieces) {
    if (piece.escape || (!cut && used + piece.width <= room)) {
      out += piece.text;
      used += piece.width;
    } else if (!cut) {
      cut = true;
      if (cells > 0) out += "\u2026";
    }
  }
  return out;
}

int TerminalWidth(int fd) {
  if (isatty(fd) != 1) return 0;
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  const char* columns = std::getenv("COLUMNS");
  if (columns == nullptr) return 0;
  const std::string_view text(columns);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return 0;
  return value;
}

}  // namespace vrn::style
