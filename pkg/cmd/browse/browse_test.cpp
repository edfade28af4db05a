#include "pkg/cmd/browse/browse.h"

#include <gtest/gtest.h>

namespace vrn::cmd::browse {
namespace {

TEST(ConsoleAddress, PutsHttpsBeforeABareHostAndTheOrganizationAfter) {
  struct Case {
    std::string host, org, address;
  };
  const Case cases[] = {
      {"app.example.com", "", "https://app.example.com"},
      {"app.example.com:8443", "org-1", "https://app.example.com:8443/organizations/org-1"},
      // A scheme already there, in any letter case, is kept.
      {"http://local:8080", "o", "http://local:8080/organizations/o"},
      {"HTTPS://App.example.com", "", "HTTPS://App.example.com"},
      {"httpx.example.com", "", "https://httpx.example.com"},
      // The organization goes in unescaped.
      {"h", "a b/c?d#e", "https://h/organizations/a b/c?d#e"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConsoleAddress(c.host, c.org), c.address) << c.host;
}

}  // namespace
}  // namespace vrn::cmd::browse
