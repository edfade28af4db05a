#include "pkg/cmd/browse/open_browser.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace vrn::cmd::browse {
namespace {

namespace fs = std::filesystem;

class OpenBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vrn-browse-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    if (const char* path = getenv("PATH")) saved_path_ = path;
  }
  void TearDown() override {
    if (saved_path_) setenv("PATH", saved_path_->c_str(), 1);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // What the started program wrote to file, once it appears whole.
  std::string WaitForFile(const fs::path& file) {
    for (int i = 0; i < 1500 && !fs::exists(file); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
  std::optional<std::string> saved_path_;
};

TEST_F(OpenBrowserTest, TheConfiguredCommandGetsTheAddressAsItsLastArgument) {
  const fs::path record = dir_ / "record";
  // A shell function standing in for a browser that takes options of its own.
  const std::string browser = "f() { printf '%s|%s' \"$1\" \"$2\" > " + (dir_ / "tmp").string() +
                              " && mv " + (dir_ / "tmp").string() + " " + record.string() +
                              "; }; f --new-window";
  const std::string address = "https://h/organizations/$(touch x)`y`;'\" z";
  ASSERT_TRUE(OpenBrowser(address, browser));
  EXPECT_EQ(WaitForFile(record), "--new-window|" + address);
}

TEST_F(OpenBrowserTest, FailsWhenTheProgramCannotBeFound) {
  setenv("PATH", dir_.c_str(), 1);
  EXPECT_FALSE(OpenBrowser("https://h", ""));
  EXPECT_FALSE(OpenBrowser("https://h", "any-browser"));  // no shell either
}

}  // namespace
}  // namespace vrn::cmd::browse
