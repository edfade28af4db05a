// macOS: tokens are generic passwords in the user's default Keychain, with
// the service "vrn" and the host as the account, so Keychain Access shows
// them as "vrn". The Security framework is part of the system and always
// loaded, so nothing is loaded on demand here.
#ifdef __APPLE__

#include <CoreFoundation/CoreFoundation.h>
#include <Security/Security.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "pkg/cli/keyring/system_store.h"

namespace vrn::keyring {
namespace {

struct CfRelease {
  void operator()(CFTypeRef object) const {
    if (object != nullptr) CFRelease(object);
  }
};
template <class T>
using CfPtr = std::unique_ptr<std::remove_pointer_t<T>, CfRelease>;

CfPtr<CFStringRef> CfString(const std::string& text) {
  return CfPtr<CFStringRef>(CFStringCreateWithBytes(
      nullptr, reinterpret_cast<const UInt8*>(text.data()), static_cast<CFIndex>(text.size()),
      kCFStringEncodingUTF8, false));
}

CfPtr<CFDataRef> CfData(const std::string& bytes) {
  return CfPtr<CFDataRef>(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()),
                                       static_cast<CFIndex>(bytes.size())));
}

// The attributes that find host's item.
CfPtr<CFMutableDictionaryRef> ItemQuery(const std::string& host) {
  CfPtr<CFMutableDictionaryRef> query(CFDictionaryCreateMutable(
      nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  CFDictionarySetValue(query.get(), kSecClass, kSecClassGenericPassword);
  CFDictionarySetValue(query.get(), kSecAttrService, CfString("vrn").get());
  CFDictionarySetValue(query.get(), kSecAttrAccount, CfString(host).get());
  return query;
}

Error KeychainError(OSStatus status) {
  std::string message = "Keychain error " + std::to_string(status);
  CfPtr<CFStringRef> text(SecCopyErrorMessageString(status, nullptr));
  char buffer[512];
  if (text && CFStringGetCString(text.get(), buffer, sizeof buffer, kCFStringEncodingUTF8)) {
    message = buffer;
  }
  // No Keychain in this session (a daemon, some SSH logins), a locked one
  // that may not prompt, or a prompt the user refused.
  const bool unavailable = status == errSecInteractionNotAllowed || status == errSecNotAvailable ||
                           status == errSecNoSuchKeychain || status == errSecAuthFailed ||
                           status == errSecUserCanceled;
  return Error(message, unavailable ? std::string(kUnavailable) : std::string());
}

class KeychainStore : public Store {
 public:
  Result<std::optional<std::string>> Get(const std::string& host) override {
    auto query = ItemQuery(host);
    CFDictionarySetValue(query.get(), kSecReturnData, kCFBooleanTrue);
    CFDictionarySetValue(query.get(), kSecMatchLimit, kSecMatchLimitOne);
    CFTypeRef found = nullptr;
    OSStatus status = SecItemCopyMatching(query.get(), &found);
    if (status == errSecItemNotFound) return std::optional<std::string>();
    if (status != errSecSuccess) return Fail(KeychainError(status));
    CfPtr<CFDataRef> data(static_cast<CFDataRef>(found));
    return std::optional<std::string>(std::string(
        reinterpret_cast<const char*>(CFDataGetBytePtr(data.get())),
        static_cast<size_t>(CFDataGetLength(data.get()))));
  }

  Status Set(const std::string& host, const std::string& token) override {
    auto query = ItemQuery(host);
    auto secret = CfData(token);
    CfPtr<CFMutableDictionaryRef> change(CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
    CFDictionarySetValue(change.get(), kSecValueData, secret.get());
    OSStatus status = SecItemUpdate(query.get(), change.get());
    if (status == errSecItemNotFound) {
      CFDictionarySetValue(query.get(), kSecValueData, secret.get());
      CFDictionarySetValue(query.get(), kSecAttrLabel, CfString("vrn: " + host).get());
      status = SecItemAdd(query.get(), nullptr);
    }
    if (status != errSecSuccess) return Fail(KeychainError(status));
    return {};
  }

  Status Delete(const std::string& host) override {
    OSStatus status = SecItemDelete(ItemQuery(host).get());
    if (status != errSecSuccess && status != errSecItemNotFound) return Fail(KeychainError(status));
    return {};
  }
};

}  // namespace

Store& SystemStore() {
  static KeychainStore store;
  return store;
}

}  // namespace vrn::keyring

#endif  // __APPLE__
