#pragma once

// What an exception of the JSON library says, without the library's own
// "[json.exception.type_error.302] " tag: the part that tells a user what
// was wrong with the answer ("type must be string, but is number").

#include <exception>
#include <string>

namespace vrn::json {

std::string ExceptionText(const std::exception& e);

}  // namespace vrn::json
