#include "pkg/cmd/oscal/uuid.h"

#include <optional>

namespace vrn::cmd::oscal {
namespace {

// The UUID of `name` under `space`, hashed with `sha1`, a digest just started.
std::string UuidOf(digest::Digest& sha1, const UuidBytes& space, std::string_view name) {
  sha1.Update(std::string_view(reinterpret_cast<const char*>(space.data()), space.size()));
  sha1.Update(name);
  const std::string hash = sha1.Bytes();
  UuidBytes bytes;
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(hash[i]);
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x50);  // version 5
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC variant
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

}  // namespace

Result<std::string> NameBasedUuid(const UuidBytes& space, std::string_view name) {
  auto sha1 = digest::Digest::Start(digest::Algorithm::kSha1);
  if (!sha1) return Fail(sha1.error());
  return UuidOf(*sha1, space, name);
}

Result<RecordUuids> RecordUuids::ForHost(std::string host) {
  // Starting a digest here loads the library, so that Of cannot fail later.
  auto sha1 = digest::Digest::Start(digest::Algorithm::kSha1);
  if (!sha1) return Fail(sha1.error());
  return RecordUuids(std::move(host));
}

std::string RecordUuids::Of(std::string_view id, std::string_view role) const {
  std::string name;
  name.reserve(host_.size() + id.size() + role.size() + 2);
  name.append(host_).append(1, '/').append(id).append(1, '#').append(role);
  // One context for every UUID a thread makes: a document makes tens of
  // thousands, and setting up a context costs more than hashing a name.
  // The library is loaded (ForHost), so starting one cannot fail.
  thread_local std::optional<digest::Digest> sha1;
  if (!sha1) sha1.emplace(std::move(digest::Digest::Start(digest::Algorithm::kSha1).value()));
  std::string uuid = UuidOf(*sha1, kUuidNamespace, name);
  sha1->Restart();
  return uuid;
}

}  // namespace vrn::cmd::oscal
