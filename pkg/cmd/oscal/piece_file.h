#pragma once

// Pieces of a text kept on disk until they are read back in another order:
// a document's parts made page by page, before what comes ahead of them in
// the document is known, and too large (tens of megabytes) to keep in
// memory. The file has no name: it goes with the program however that
// ends, and nothing is left behind to clean up.

#include <sys/types.h>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/error/error.h"

namespace vrn::cmd::oscal {

class PieceFile {
 public:
  // A file in $TMPDIR, else /tmp: the document may go to standard output
  // or into a package, which have no folder of their own to use. Fails as
  // "cannot create a temporary file in DIR: reason".
  static Result<PieceFile> Create();

  PieceFile(PieceFile&& other) noexcept;
  PieceFile& operator=(PieceFile&&) = delete;
  ~PieceFile();

  // Adds a piece and gives its number. A failure to write is kept, and
  // reported by the next Read.
  size_t Add(std::string_view piece);
  // Whether every piece so far is written; fails as Read does.
  Status Written() const;
  // The piece numbered `piece`. Fails as "cannot write a temporary file:
  // reason" or "cannot read a temporary file: reason".
  Result<std::string> Read(size_t piece) const;

 private:
  explicit PieceFile(int fd) : fd_(fd) {}

  int fd_;
  off_t size_ = 0;
  struct Extent {
    off_t offset;
    size_t size;
  };
  std::vector<Extent> pieces_;
  std::optional<Error> failure_;
};

}  // namespace vrn::cmd::oscal
