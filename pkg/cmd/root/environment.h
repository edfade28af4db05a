#pragma once

#include <string>
#include <vector>

namespace vrn::cmd::root {

// Whether the environment asks for no prompts: VARNU_NO_INTERACTIVE of 1 or
// true, CI of true or 1, DEBIAN_FRONTEND of noninteractive, or a dumb TERM.
bool IsNonInteractiveEnv();
// Every one of those that holds, as it would be written in a shell
// ("CI=true", "TERM=dumb"), in that order; empty when none does.
std::vector<std::string> NonInteractiveEnvCauses();
// Whether the environment asks for no colour: NO_COLOR present (even empty)
// or a dumb TERM.
bool IsNoColorEnv();
// Whether the environment asks for colour also when standard output is no
// terminal (piped into `less -R`): CLICOLOR_FORCE set to anything but the
// empty text or 0. IsNoColorEnv wins over it.
bool IsColorForcedEnv();

}  // namespace vrn::cmd::root
