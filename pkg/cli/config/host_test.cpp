#include "pkg/cli/config/host.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vrn::config {
namespace {

TEST(NormalizeHost, KeepsHostAndPortOfUrlsAndTrimsSlashesOtherwise) {
  struct Case {
    std::string in, want;
  };
  const std::vector<Case> cases = {
      {"example.com", "example.com"},
      {"example.com/", "example.com"},
      {"example.com///", "example.com"},
      {"example.com/api/", "example.com/api"},
      {"https://example.com", "example.com"},
      {"https://example.com/", "example.com"},
      {"https://example.com/path/to?query=1#frag", "example.com"},
      {"http://localhost:8080/graphql", "localhost:8080"},
      {"https://user:secret@example.com:8443/x", "example.com:8443"},
      {"HTTPS://Example.COM/Path", "Example.COM"},
      {"hTtP://MiXeD.example", "MiXeD.example"},
      {"https://example.com:", "example.com:"},
      {"https://[::1]:8443/x", "[::1]:8443"},
      {"https://[fe80::1%25en0]/", "[fe80::1%en0]"},
      {"https://caf%C3%A9.example/", "caf\xc3\xa9.example"},
      {"https://", ""},
      {"https:///path", ""},
      // Letter case and blanks are never touched.
      {"Example.com", "Example.com"},
      {" example.com ", " example.com "},
      // Not an http(s) URL: only trailing slashes go.
      {"ftp://example.com/", "ftp://example.com"},
      {"https:/example.com/", "https:/example.com"},
      {"example.com:443/", "example.com:443"},
      // URLs that do not parse are kept as text, without trailing slashes.
      {"https://example.com:port/", "https://example.com:port"},
      {"https://exa mple.com/", "https://exa mple.com"},
      {"https://[::1/", "https://[::1"},
      {"https://[::1]x/", "https://[::1]x"},
      {"https://ex%41mple.com/", "https://ex%41mple.com"},
      {"https://example.com/%zz/", "https://example.com/%zz"},
      {"https://example.com/#%z", "https://example.com/#%z"},
      {"https://us er@example.com/", "https://us er@example.com"},
      {"https://example.com\t/", "https://example.com\t"},
      {"/", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NormalizeHost(c.in), c.want) << '"' << c.in << '"';
  }
}

}  // namespace
}  // namespace vrn::config
