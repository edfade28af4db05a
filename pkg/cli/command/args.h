#pragma once

// Argument rules: what positional arguments a command accepts.

#include <initializer_list>

#include "pkg/cli/command/command.h"

namespace vrn::command::args {

// "unknown command %q for %q" with the first argument and the command path.
ArgRule None();
// "accepts %d arg(s), received %d".
ArgRule Exact(size_t count);
// "accepts at most %d arg(s), received %d".
ArgRule AtMost(size_t count);
// "invalid argument %q for %q" for an argument outside the command's ValidArgs.
ArgRule OnlyValid();
// Every rule in the given order; the first failure wins.
ArgRule All(std::initializer_list<ArgRule> rules);

}  // namespace vrn::command::args
