#pragma once

// libcurl, loaded the first time a request is sent rather than linked into
// the program: commands that never talk to the platform (version, help,
// config) then start without loading libcurl and its TLS libraries. The
// header gives the types and constants; the functions come from this table.

#include <curl/curl.h>

#include "pkg/cli/error/error.h"

namespace vrn::api {

// Typed against the header's declarations, so that a mismatch fails to build.
struct CurlLibrary {
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_url) url;
  decltype(&curl_url_set) url_set;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_url_strerror) url_strerror;
  decltype(&curl_version_info) version_info;
};

// The library, loaded and initialised on the first call; it stays loaded
// for the rest of the process. Every call gives the same table, or the same
// error when the library cannot be loaded.
Result<const CurlLibrary*> LoadCurl();

// Loads the named libcurl file and initialises it; LoadCurl does this once
// with "libcurl.so.4". A file that cannot be loaded is left unloaded.
Result<CurlLibrary> OpenCurlLibrary(const char* file);

}  // namespace vrn::api
