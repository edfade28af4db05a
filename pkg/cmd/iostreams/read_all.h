#pragma once

// Reading a whole input stream, such as a document piped into a command.

#include <istream>
#include <string>

#include "pkg/cli/error/error.h"

namespace vrn::iostreams {

// Everything left on the stream, byte for byte. The bytes go straight from
// the stream's source into one growing text, in large pieces, so a document
// of megabytes is neither copied twice nor read a character at a time. A
// failing read gives the system's reason ("is a directory").
Result<std::string> ReadAll(std::istream& in);

}  // namespace vrn::iostreams
