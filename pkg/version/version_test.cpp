#include "pkg/version/version.h"

#include <gtest/gtest.h>

namespace vrn::version {
namespace {

TEST(BuildInfo, MissingMetadataGivesDevAndUnknown) {
  BuildInfo info = MakeBuildInfo(false, "1.2.3", {{"vcs.revision", "abcdef1234"}});
  EXPECT_EQ(info.Version, "dev");
  EXPECT_EQ(info.Commit, "unknown");
  EXPECT_EQ(info.BuildDate, "unknown");
  EXPECT_FALSE(info.RuntimeVersion.empty());
}

TEST(BuildInfo, SettingsAreReadInRecordedOrder) {
  struct Case {
    std::string module;
    std::vector<BuildSetting> settings;
    std::string version, commit, date;
  };
  const std::string rev40 = "0123456789abcdef0123456789abcdef01234567";
  const std::vector<Case> cases = {
      {"", {}, "dev", "unknown", "unknown"},
      {"(devel)", {{"vcs.revision", rev40}}, "dev", "0123456", "unknown"},
      {"v1.4.0", {{"vcs.revision", "abc"}, {"vcs.time", "2026-01-02T03:04:05Z"}}, "v1.4.0", "abc",
       "2026-01-02T03:04:05Z"},
      {"", {{"vcs.revision", rev40}, {"vcs.modified", "true"}}, "dev", "0123456-dirty", "unknown"},
      // The modified mark before the revision is not applied.
      {"", {{"vcs.modified", "true"}, {"vcs.revision", rev40}}, "dev", "0123456", "unknown"},
      {"", {{"vcs.revision", rev40}, {"vcs.modified", "yes"}}, "dev", "0123456", "unknown"},
      {"", {{"vcs.modified", "true"}}, "dev", "unknown", "unknown"},
  };
  for (const auto& c : cases) {
    BuildInfo info = MakeBuildInfo(true, c.module, c.settings);
    EXPECT_EQ(info.Version, c.version);
    EXPECT_EQ(info.Commit, c.commit);
    EXPECT_EQ(info.BuildDate, c.date);
  }
}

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
