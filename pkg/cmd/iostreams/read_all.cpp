#include "pkg/cmd/iostreams/read_all.h"

#include <algorithm>
#include <ios>
#include <streambuf>

namespace vrn::iostreams {
namespace {

constexpr size_t kFirstPiece = size_t{64} << 10;

std::string LowerFirst(std::string text) {
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

}  // namespace

Result<std::string> ReadAll(std::istream& in) {
  std::streambuf* source = in.rdbuf();
  if (source == nullptr) return Fail("no input stream");
  std::string text;
  size_t size = 0;
  try {
    // A file buffer hands a large request straight to read(2) into the
    // text; the capacity doubles, so the copies add up to less than the input.
    for (;;) {
      if (size == text.size()) text.resize(std::max(kFirstPiece, 2 * text.size()));
      auto wanted = static_cast<std::streamsize>(text.size() - size);
      std::streamsize got = source->sgetn(text.data() + size, wanted);
      if (got <= 0) break;
      size += static_cast<size_t>(got);
      // A buffer gives less than asked only at the end of the input. Asking
      // again would read a terminal on past its Ctrl+D, waiting for another.
      if (got < wanted) break;
    }
  } catch (const std::ios_base::failure& e) {
    // The file buffer reports a failing read(2) with its errno as the code.
    return Fail(LowerFirst(e.code().message()));
  }
  text.resize(size);
  return text;
}

}  // namespace vrn::iostreams
