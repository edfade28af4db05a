#include "pkg/cli/api/curl_library.h"

#include "pkg/cli/dynlib/shared_library.h"

namespace vrn::api {

Result<CurlLibrary> OpenCurlLibrary(const char* file) {
  auto library = dynlib::SharedLibrary::Open(file, "the HTTP library");
  if (!library) return Fail(library.error());
  CurlLibrary curl{};
  decltype(&curl_global_init) global_init = nullptr;
  for (Status resolved : {
           library->Resolve("curl_global_init", global_init),
           library->Resolve("curl_easy_init", curl.easy_init),
           library->Resolve("curl_easy_setopt", curl.easy_setopt),
           library->Resolve("curl_easy_perform", curl.easy_perform),
           library->Resolve("curl_easy_getinfo", curl.easy_getinfo),
           library->Resolve("curl_easy_cleanup", curl.easy_cleanup),
           library->Resolve("curl_easy_strerror", curl.easy_strerror),
           library->Resolve("curl_slist_append", curl.slist_append),
           library->Resolve("curl_slist_free_all", curl.slist_free_all),
           library->Resolve("curl_url", curl.url),
           library->Resolve("curl_url_set", curl.url_set),
           library->Resolve("curl_url_cleanup", curl.url_cleanup),
           library->Resolve("curl_url_strerror", curl.url_strerror),
           library->Resolve("curl_version_info", curl.version_info),
       }) {
    if (!resolved) {
      library->Close();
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
