#pragma once

// libcurl, loaded the first time a request is sent rather than linked into
// the program: commands that never talk to the platform (version, help,
// config) then start without loading libcurl and its TLS libraries. The
// header gives the types and constants; the functions come from this table.

#include <curl/curl.h>

#include "pkg/cli/error/error.h"

namespace vrn::api {

struct CurlLibrary {
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_perform)(CURL*);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  void (*easy_cleanup)(CURL*);
  const char* (*easy_strerror)(CURLcode);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
  CURLU* (*url)();
  CURLUcode (*url_set)(CURLU*, CURLUPart, const char*, unsigned int);
  void (*url_cleanup)(CURLU*);
  const char* (*url_strerror)(CURLUcode);
};

// The library, loaded and initialised on the first call; it stays loaded
// for the rest of the process. Every call gives the same table, or the same
// error when the library cannot be loaded.
Result<const CurlLibrary*> LoadCurl();

// Loads the named libcurl file and initialises it; LoadCurl does this once
// with "libcurl.so.4". A file that cannot be loaded is left unloaded.
Result<CurlLibrary> OpenCurlLibrary(const char* file);

}  // namespace vrn::api
