#pragma once

// Name-based (version 5) UUIDs: the same name gives the same UUID on every
// export, so a record keeps its UUID across exports and across documents.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "pkg/cli/digest/digest.h"
#include "pkg/cli/error/error.h"

namespace vrn::cmd::oscal {

using UuidBytes = std::array<uint8_t, 16>;

// The namespace every document's UUIDs are made under. Changing it changes
// every UUID vrn has ever written.
inline constexpr UuidBytes kUuidNamespace = {0x3b, 0x8f, 0x2c, 0x51, 0x6a, 0x0e, 0x4d, 0x7b,
                                              0x9e, 0x14, 0xc2, 0x6d, 0x85, 0xa9, 0xf0, 0x37};

// The version-5 UUID of `name` under `space` (SHA-1, as RFC 9562 has it), in
// lower-case hex with hyphens. Fails only when libcrypto cannot be loaded.
Result<std::string> NameBasedUuid(const UuidBytes& space, std::string_view name);

// The UUIDs of one host's records: `<host>/<id>#<role>` under kUuidNamespace.
class RecordUuids {
 public:
  // Fails when the hash library cannot be loaded.
  static Result<RecordUuids> ForHost(std::string host);

  // The UUID a record takes in one role ("catalog", "control", "risk", ...).
  std::string Of(std::string_view id, std::string_view role) const;

 private:
  RecordUuids(std::string host, digest::Digest sha1) : host_(std::move(host)), sha1_(std::move(sha1)) {}
  std::string host_;
  // One context for every UUID: a document makes tens of thousands, and
  // setting up a context costs more than hashing a name. Restarted by each
  // Of, which is why it may change in a const object.
  mutable digest::Digest sha1_;
};

}  // namespace vrn::cmd::oscal
