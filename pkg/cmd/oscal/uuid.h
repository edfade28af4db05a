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
  // Safe to call from several threads at once.
  std::string Of(std::string_view id, std::string_view role) const;

 private:
  explicit RecordUuids(std::string host) : host_(std::move(host)) {}
  std::string host_;
};

}  // namespace vrn::cmd::oscal
