#pragma once

#include <string>
#include <string_view>

#include "pkg/cli/error/error.h"

namespace vrn::config {

// Refuses, with "not a host name: …", a host as sign-in and VARNU_HOST take
// it that names more than a host: a path, a query, a fragment, user
// information, blanks or control characters. A host name or address with
// an optional port is taken, also after "http://" or "https://" and before
// trailing slashes. A password in the text is masked in the message.
Status CheckHostName(std::string_view host);

// The host name a stored or typed host stands for: for an http:// or
// https:// URL (scheme in any letter case) its host and port, otherwise the
// text without trailing slashes. Letter case and blanks are kept as written,
// and a URL that does not parse is treated as plain text.
std::string NormalizeHost(std::string_view host);

}  // namespace vrn::config
