#pragma once

// The YAML form of a Config: a block mapping indented by four spaces with
// the keys editor, browser, pager, prompt, http_timeout, active_host (each
// only when not empty) and hosts (always; "{}" when empty), hosts by name,
// each with token and organization; the unknown keys (Config::unknown)
// follow those of their mapping.

#include <string>
#include <string_view>

#include "pkg/cli/config/config.h"
#include "pkg/cli/error/error.h"

namespace vrn::config {

Result<std::string> EncodeConfig(const Config& config);

// Reads a record leniently: unknown keys are kept aside (with any value)
// and an empty document gives an empty record, but a known key holding a
// list or a mapping where a text belongs fails. Host names are kept as
// written, in Hosts and in unknown.hosts.
Result<Config> DecodeConfig(std::string_view text);

}  // namespace vrn::config
