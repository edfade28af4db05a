#include "pkg/version/version.h"

#include <gtest/gtest.h>

namespace vrn::version {
namespace {

TEST(UserAgent, Forms) {
  BuildInfo dev{"dev", "unknown", "2026-01-01T00:00:00Z", "12.2.0"};
  EXPECT_EQ(UserAgent(dev, "vrn"), "Varnu/dev (vrn) gcc/12.2.0");
  BuildInfo release{"1.4.0", "a1b2c3d-dirty", "D", "12.2.0"};
  EXPECT_EQ(UserAgent(release, "vrn"), "Varnu/1.4.0 (vrn; commit=a1b2c3d-dirty; built=D) gcc/12.2.0");
  BuildInfo commit_only{"dev", "a1b2c3d", "unknown", "12.2.0"};
  EXPECT_EQ(UserAgent(commit_only, "vrn"), "Varnu/dev (vrn; commit=a1b2c3d) gcc/12.2.0");
}

}  // namespace
}  // namespace vrn::version
