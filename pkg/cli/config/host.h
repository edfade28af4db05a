#pragma once

#include <string>
#include <string_view>

namespace vrn::config {

// The host name a stored or typed host stands for: for an http:// or
// https:// URL (scheme in any letter case) its host and port, otherwise the
// text without trailing slashes. Letter case and blanks are kept as written,
// and a URL that does not parse is treated as plain text.
std::string NormalizeHost(std::string_view host);

}  // namespace vrn::config
