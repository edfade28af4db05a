#include "pkg/cli/command/args.h"

#include <algorithm>
#include <vector>

#include "pkg/cli/text/quote.h"

namespace vrn::command::args {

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
    // A valid argument may carry a description for completion after a tab.
    auto is_valid = [&](const std::string& arg) {
      return std::ranges::any_of(command.ValidArgs, [&](const std::string& valid) {
        return valid.substr(0, valid.find('\t')) == arg;
      });
    };
    for (const auto& arg : args) {
      if (!is_valid(arg)) {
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
