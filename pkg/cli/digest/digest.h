#pragma once

// SHA-256 and SHA-1 digests from OpenSSL's libcrypto, loaded the first time a
// digest is asked for, as libcurl is: the commands that never hash start
// without it. SHA-256 checks evidence files; SHA-1 is what name-based
// (version 5) UUIDs are made of.

#include <memory>
#include <string>
#include <string_view>

#include "pkg/cli/error/error.h"

namespace vrn::digest {

enum class Algorithm { kSha256, kSha1 };

// A digest fed in pieces: Update as often as needed, then Hex once; Restart
// makes it a new digest of the same algorithm, so that many short digests
// share one context.
class Digest {
 public:
  // Fails when libcrypto cannot be loaded ("cannot load the hash library: …").
  static Result<Digest> Start(Algorithm algorithm);

  Digest(Digest&&) noexcept;
  Digest& operator=(Digest&&) noexcept;
  ~Digest();

  void Update(std::string_view bytes);
  // The digest's raw bytes (32 for SHA-256, 20 for SHA-1); the digest is
  // finished after it.
  std::string Bytes();
  // The same as lower-case hex, as sha256sum writes it.
  std::string Hex();
  // Empties the digest for new input, keeping its algorithm.
  void Restart();

 private:
  struct Context;
  explicit Digest(std::unique_ptr<Context> context);
  std::unique_ptr<Context> context_;
};

// The hex digest of `bytes` in one call.
Result<std::string> HexOf(Algorithm algorithm, std::string_view bytes);

// Loads libcrypto from the named file, for a test of the load failure; the
// digests above use "libcrypto.so.3", loaded once.
Status LoadCryptoLibraryForTests(const char* file);

}  // namespace vrn::digest
