#pragma once

// What the programs' own pages, vrn(1) and varnuctl(1), say beyond their
// commands: how they exit, what they read from the environment and which
// files they keep.

#include <vector>

#include "tools/manpage/manpage.h"

namespace vrn::genman {

// EXIT STATUS, ENVIRONMENT (the rows of `vrn help environment`) and FILES.
std::vector<manpage::Section> VrnSections();

// EXIT STATUS and ENVIRONMENT; varnuctl keeps no files.
std::vector<manpage::Section> VarnuctlSections();

}  // namespace vrn::genman
