#include "pkg/cmd/cmdutil/completion.h"

#include <cassert>

namespace vrn::cmdutil {

void CompleteFlagValues(command::Command& command, std::string_view flag,
                        std::vector<std::string> values) {
  command::Flag* found = command.FindFlag(flag);
  assert(found != nullptr && "completion values for a flag the command does not have");
  if (found != nullptr) found->completions = std::move(values);
}

std::function<std::vector<std::string>()> StoredHosts(Factory& factory) {
  return [&factory]() -> std::vector<std::string> {
    auto cfg = factory.Config();
    if (!cfg) return {};
    std::vector<std::string> hosts;
    for (const auto& [host, _] : cfg->Hosts) hosts.push_back(host);
    return hosts;
  };
}

}  // namespace vrn::cmdutil
