#pragma once

namespace vrn::cmd::root {

// Whether the environment asks for no prompts: VARNU_NO_INTERACTIVE of 1 or
// true, CI of true or 1, DEBIAN_FRONTEND of noninteractive, or a dumb TERM.
bool IsNonInteractiveEnv();
// Whether the environment asks for no colour: NO_COLOR present (even empty)
// or a dumb TERM.
bool IsNoColorEnv();

}  // namespace vrn::cmd::root
