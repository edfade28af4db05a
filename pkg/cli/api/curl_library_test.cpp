#include "pkg/cli/api/curl_library.h"

#include <gtest/gtest.h>

namespace vrn::api {
namespace {

TEST(OpenCurlLibrary, SaysWhyTheLibraryIsMissing) {
  Result<CurlLibrary> curl = OpenCurlLibrary("libcurl-missing.so.4");
  ASSERT_FALSE(curl.has_value());
  EXPECT_EQ(curl.error().message(),
            "cannot load the HTTP library: libcurl-missing.so.4: cannot open shared object file: "
            "No such file or directory");
}

}  // namespace
}  // namespace vrn::api
