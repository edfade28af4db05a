#include "pkg/cli/json/exception_text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vrn::json {
namespace {

TEST(ExceptionText, DropsTheLibraryTag) {
  try {
    (void)nlohmann::json(1).get<std::string>();
    FAIL() << "no exception";
  } catch (const nlohmann::json::exception& e) {
    EXPECT_EQ(ExceptionText(e), "type must be string, but is number");
  }
  EXPECT_EQ(ExceptionText(std::runtime_error("plain words")), "plain words");
}

}  // namespace
}  // namespace vrn::json
