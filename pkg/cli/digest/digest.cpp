#include "pkg/cli/digest/digest.h"

#include <openssl/evp.h>

#include "pkg/cli/dynlib/shared_library.h"

namespace vrn::digest {
namespace {

// Typed against OpenSSL's header, so that a mismatch fails to build.
struct CryptoLibrary {
  decltype(&EVP_MD_CTX_new) ctx_new;
  decltype(&EVP_MD_CTX_free) ctx_free;
  decltype(&EVP_sha256) sha256;
  decltype(&EVP_sha1) sha1;
  decltype(&EVP_DigestInit_ex) init;
  decltype(&EVP_DigestInit_ex2) reinit;
  decltype(&EVP_DigestUpdate) update;
  decltype(&EVP_DigestFinal_ex) final;
};

Result<CryptoLibrary> OpenCryptoLibrary(const char* file) {
  auto library = dynlib::SharedLibrary::Open(file, "the hash library");
  if (!library) return Fail(library.error());
  CryptoLibrary crypto{};
  for (Status resolved : {
           library->Resolve("EVP_MD_CTX_new", crypto.ctx_new),
           library->Resolve("EVP_MD_CTX_free", crypto.ctx_free),
           library->Resolve("EVP_sha256", crypto.sha256),
           library->Resolve("EVP_sha1", crypto.sha1),
           library->Resolve("EVP_DigestInit_ex", crypto.init),
           library->Resolve("EVP_DigestInit_ex2", crypto.reinit),
           library->Resolve("EVP_DigestUpdate", crypto.update),
           library->Resolve("EVP_DigestFinal_ex", crypto.final),
       }) {
    if (!resolved) {
      library->Close();
      return Fail(resolved.error());
    }
  }
  return crypto;
}

Result<const CryptoLibrary*> LoadCrypto() {
  static const Result<CryptoLibrary> loaded = OpenCryptoLibrary("libcrypto.so.3");
  if (!loaded) return Fail(loaded.error());
  return &*loaded;
}

}  // namespace

struct Digest::Context {
  Context(const CryptoLibrary* crypto_library, EVP_MD_CTX* context) : crypto(crypto_library), ctx(context) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
  ~Context() { crypto->ctx_free(ctx); }

  const CryptoLibrary* crypto;
  EVP_MD_CTX* ctx;
};

Digest::Digest(std::unique_ptr<Context> context) : context_(std::move(context)) {}
Digest::Digest(Digest&&) noexcept = default;
Digest& Digest::operator=(Digest&&) noexcept = default;
Digest::~Digest() = default;

Result<Digest> Digest::Start(Algorithm algorithm) {
  auto crypto = LoadCrypto();
  if (!crypto) return Fail(crypto.error());
  EVP_MD_CTX* ctx = (*crypto)->ctx_new();
  if (ctx == nullptr) throw std::bad_alloc();
  auto context = std::make_unique<Context>(*crypto, ctx);
  const EVP_MD* md = algorithm == Algorithm::kSha256 ? (*crypto)->sha256() : (*crypto)->sha1();
  if ((*crypto)->init(ctx, md, nullptr) != 1) return Fail("cannot start a digest");
  return Digest(std::move(context));
}

void Digest::Update(std::string_view bytes) {
  // A digest context set up by Start cannot fail to take more input.
  context_->crypto->update(context_->ctx, bytes.data(), bytes.size());
}

std::string Digest::Bytes() {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  context_->crypto->final(context_->ctx, out, &size);
  return std::string(reinterpret_cast<const char*>(out), size);
}

void Digest::Restart() {
  // Without a digest named, the context keeps the one it has: nothing is
  // looked up again, which costs more than hashing a short text.
  context_->crypto->reinit(context_->ctx, nullptr, nullptr);
}

std::string Digest::Hex() {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char byte : Bytes()) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

Result<std::string> HexOf(Algorithm algorithm, std::string_view bytes) {
  auto digest = Digest::Start(algorithm);
  if (!digest) return Fail(digest.error());
  digest->Update(bytes);
  return digest->Hex();
}

Status LoadCryptoLibraryForTests(const char* file) {
  auto crypto = OpenCryptoLibrary(file);
  if (!crypto) return Fail(crypto.error());
  return {};
}

}  // namespace vrn::digest
