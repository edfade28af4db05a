#include "pkg/cli/api/curl_library.h"

#include <dlfcn.h>

#include <string>

namespace vrn::api {
namespace {

std::string LastDlError() {
  const char* message = dlerror();
  return message != nullptr ? message : "unknown error";
}

template <class Function>
Status Resolve(void* library, const char* name, Function*& slot) {
  void* symbol = dlsym(library, name);
  if (symbol == nullptr) return Fail("cannot load the HTTP library: {}", LastDlError());
  slot = reinterpret_cast<Function*>(symbol);
  return {};
}

}  // namespace

Result<CurlLibrary> OpenCurlLibrary(const char* file) {
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return Fail("cannot load the HTTP library: {}", LastDlError());
  CurlLibrary curl{};
  CURLcode (*global_init)(long) = nullptr;
  for (Status resolved : {
           Resolve(library, "curl_global_init", global_init),
           Resolve(library, "curl_easy_init", curl.easy_init),
           Resolve(library, "curl_easy_setopt", curl.easy_setopt),
           Resolve(library, "curl_easy_perform", curl.easy_perform),
           Resolve(library, "curl_easy_getinfo", curl.easy_getinfo),
           Resolve(library, "curl_easy_cleanup", curl.easy_cleanup),
           Resolve(library, "curl_easy_strerror", curl.easy_strerror),
           Resolve(library, "curl_slist_append", curl.slist_append),
           Resolve(library, "curl_slist_free_all", curl.slist_free_all),
           Resolve(library, "curl_url", curl.url),
           Resolve(library, "curl_url_set", curl.url_set),
           Resolve(library, "curl_url_cleanup", curl.url_cleanup),
           Resolve(library, "curl_url_strerror", curl.url_strerror),
       }) {
    if (!resolved) {
      dlclose(library);
      return Fail(resolved.error());
    }
  }
  CURLcode init = global_init(CURL_GLOBAL_DEFAULT);
  if (init != CURLE_OK) {
    return Fail("cannot initialise the HTTP library: {}", curl.easy_strerror(init));
  }
  return curl;
}

Result<const CurlLibrary*> LoadCurl() {
  static const Result<CurlLibrary> loaded = OpenCurlLibrary("libcurl.so.4");
  if (!loaded) return Fail(loaded.error());
  return &*loaded;
}

}  // namespace vrn::api
