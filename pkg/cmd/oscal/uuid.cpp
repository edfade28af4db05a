#include "pkg/cmd/oscal/uuid.h"

#include <fmt/format.h>

#include "pkg/cli/digest/digest.h"

namespace vrn::cmd::oscal {

Result<std::string> NameBasedUuid(const UuidBytes& space, std::string_view name) {
  auto digest = digest::Digest::Start(digest::Algorithm::kSha1);
  if (!digest) return Fail(digest.error());
  digest->Update(std::string_view(reinterpret_cast<const char*>(space.data()), space.size()));
  digest->Update(name);
  const std::string hash = digest->Bytes();
  UuidBytes bytes;
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(hash[i]);
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x50);  // version 5
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC variant
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += fmt::format("{:02x}", bytes[i]);
  }
  return text;
}

Result<RecordUuids> RecordUuids::ForHost(std::string host) {
  // One UUID made here loads the library, so that Of cannot fail later.
  if (auto probe = NameBasedUuid(kUuidNamespace, host); !probe) return Fail(probe.error());
  return RecordUuids(std::move(host));
}

std::string RecordUuids::Of(std::string_view id, std::string_view role) const {
  // The library is loaded by ForHost; a digest cannot fail after that.
  return NameBasedUuid(kUuidNamespace, fmt::format("{}/{}#{}", host_, id, role)).value_or(std::string());
}

}  // namespace vrn::cmd::oscal
