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

TEST(CheckHostName, TakesHostsAndPortsAndRefusesAnythingMore) {
  const std::vector<std::string> accepted = {
      "example.com", "example.com/", "Example.COM:8443", "localhost:8080", "127.0.0.1:1",
      "https://example.com", "HTTPS://example.com/", "http://localhost:8080//", "[::1]:8443",
      "https://[fe80::1%25en0]/", "caf\xc3\xa9.example", "https://caf%C3%A9.example",
  };
  for (const auto& host : accepted) {
    EXPECT_TRUE(CheckHostName(host).has_value()) << '"' << host << '"';
  }
  struct Case {
    std::string host, message;
  };
  const std::vector<Case> refused = {
      {"example.com/api", R"(not a host name: "example.com/api")"},
      {"https://example.com/app/", R"(not a host name: "https://example.com/app/")"},
      {"https://example.com?x=1", R"(not a host name: "https://example.com?x=1")"},
      {"example.com#top", R"(not a host name: "example.com#top")"},
      {"alice@example.com", R"(not a host name: "alice@example.com")"},
      // The password never shows; the user may.
      {"https://alice:S3cret@example.com/x", R"(not a host name: "https://alice:****@example.com/x")"},
      {"alice:S3:cret@example.com", R"(not a host name: "alice:****@example.com")"},
      {"https://a:b@c@example.com", R"(not a host name: "https://a:****@example.com")"},
      {"https://example.com/x@y:z", R"(not a host name: "https://example.com/x@y:z")"},
      {" example.com", R"(not a host name: " example.com")"},
      {"exa mple.com", R"(not a host name: "exa mple.com")"},
      {"example.com\t", R"(not a host name: "example.com\t")"},
      {"example.com\n", R"(not a host name: "example.com\n")"},
      {"h\x1b]0;x\a.example", R"(not a host name: "h\x1b]0;x\a.example")"},
      {"h\xc2\x9b" "2J.example", R"(not a host name: "h\u009b2J.example")"},
      {"example.com:port", R"(not a host name: "example.com:port")"},
      {"https://", R"(not a host name: "https://")"},
      {"/", R"(not a host name: "/")"},
      {"ftp://example.com", R"(not a host name: "ftp://example.com")"},
  };
  for (const auto& c : refused) {
    auto checked = CheckHostName(c.host);
    ASSERT_FALSE(checked.has_value()) << '"' << c.host << '"';
    EXPECT_EQ(checked.error().message(), c.message);
  }
}

}  // namespace
}  // namespace vrn::config
