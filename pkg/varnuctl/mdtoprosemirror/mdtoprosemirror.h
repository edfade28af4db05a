#pragma once

// `varnuctl md-to-prosemirror`: Markdown in, the rich-text JSON that vrn
// uploads out, one line.

#include <memory>

#include "pkg/cli/command/command.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::varnuctl::mdtoprosemirror {

std::unique_ptr<command::Command> NewCmdMdToProsemirror(cmdutil::Factory& factory);

}  // namespace vrn::varnuctl::mdtoprosemirror
