#include "pkg/cli/json/exception_text.h"

#include <string_view>

namespace vrn::json {

std::string ExceptionText(const std::exception& e) {
  std::string_view text = e.what();
  if (text.starts_with("[json.exception.")) {
    auto end = text.find("] ");
    if (end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  return std::string(text);
}

}  // namespace vrn::json
