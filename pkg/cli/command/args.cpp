#include "pkg/cli/command/args.h"

#include <algorithm>
#include <vector>

#include "pkg/cli/text/quote.h"

namespace vrn::command::args {

ArgRule Any() {
  return [](const Command&, const Args&) -> Status { return {}; };
}

ArgRule None() {
  return [](const Command& command, const Args& args) -> Status {
    if (!args.empty()) {
      return Fail("unknown command {} for {}", text::Quote(args[0]), text::Quote(command.CommandPath()));
    }
    return {};
  };
}

ArgRule Exact(size_t count) {
  return [count](const Command&, const Args& args) -> Status {
    if (args.size() != count) return Fail("accepts {} arg(s), received {}", count, args.size());
    return {};
  };
}

ArgRule AtMost(size_t count) {
  return [count](const Command&, const Args& args) -> Status {
    if (args.size() > count) {
      return Fail("accepts at most {} arg(s), received {}", count, args.size());
    }
    return {};
  };
}

ArgRule OnlyValid() {
  return [](const Command& command, const Args& args) -> Status {
    for (const auto& arg : args) {
      if (std::ranges::find(command.ValidArgs, arg) == command.ValidArgs.end()) {
        return Fail("invalid argument {} for {}", text::Quote(arg), text::Quote(command.CommandPath()));
      }
    }
    return {};
  };
}

ArgRule All(std::initializer_list<ArgRule> rules) {
  return [rules = std::vector<ArgRule>(rules)](const Command& command, const Args& args) -> Status {
    for (const auto& rule : rules) {
      if (auto status = rule(command, args); !status) return status;
    }
    return {};
  };
}

}  // namespace vrn::command::args
