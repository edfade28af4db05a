#include "pkg/cmd/cmdutil/completion.h"

#include <algorithm>
#include <cassert>
#include <ranges>

#include "pkg/cli/api/client.h"
#include "pkg/cli/command/completion.h"
#include "pkg/cli/text/visible.h"

namespace vrn::cmdutil {
namespace {

// A page of a hundred IDs with their names is far below this; a completion
// waits for nothing larger.
constexpr size_t kCompletionAnswerBytes = size_t{1} << 20;

std::vector<std::string> Joined(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

}  // namespace

std::function<std::vector<std::string>()> StoredHosts(Factory& factory) {
  return [&factory]() -> std::vector<std::string> {
    auto cfg = factory.Config();
    if (!cfg) return {};
    std::vector<std::string> hosts;
    for (const auto& [host, _] : cfg->Hosts) {
      // Checked here too: a tab would pass the rest off as a description.
      if (command::IsInsertable(host)) hosts.push_back(host);
    }
    return hosts;
  };
}

std::function<std::vector<std::string>()> ListedIDs(Factory& factory, IDList ids) {
  assert(ids.list != nullptr);
  return [&factory, ids = std::move(ids)]() -> std::vector<std::string> {
    const ListDefinition& list = *ids.list;
    auto cfg = factory.Config();
    if (!cfg) return {};
    auto host = cfg->DefaultHost();
    if (!host) return {};
    api::Variables variables = {{"first", kCompletedIDs}};
    std::vector<std::string> path = list.root_path;
    if (path.empty()) {
      std::string organization = ids.organization != nullptr ? *ids.organization : "";
      if (organization.empty()) organization = host->config.Organization;
      if (organization.empty()) return {};
      variables["id"] = organization;
      path = {"node", list.connection};
    }
    if (!ids.filter.is_null()) variables["filter"] = ids.filter;
    api::Client client(host->name, host->config.Token, std::string(ids.endpoint), kCompletionTimeout,
                       kCompletionAnswerBytes);
    auto data = client.Do(list.document, variables);
    if (!data) return {};
    auto page = ParseData(*data);
    if (!page) return {};
    path.push_back("edges");
    auto edges = MemberAt(*page, path);
    if (!edges) return {};
    return IDCandidates(*edges, ids);
  };
}

bool IsPlatformID(std::string_view id) {
  static constexpr std::string_view kPunctuation = "-_=+/.:";
  return !id.empty() && id.size() <= kMaxCompletedIDBytes && std::ranges::all_of(id, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           kPunctuation.find(c) != std::string_view::npos;
  });
}

std::vector<std::string> IDCandidates(const Json& edges, const IDList& ids) {
  if (!edges.is_array()) return {};
  std::vector<std::string> items;
  for (const Json& edge : edges | std::views::take(kCompletedIDs)) {
    auto id = MemberAt(edge, Joined({"node"}, ids.id));
    if (!id || !id->is_string() || !IsPlatformID(id->get_ref<const std::string&>())) continue;
    std::string item = id->get<std::string>();
    auto first_line = [](const std::string& text) { return text::Visible(text.substr(0, text.find_first_of("\n\r"))); };
    auto name = MemberAt(edge, Joined({"node"}, ids.name));
    if (name && name->is_string()) item += "\t" + first_line(name->get_ref<const std::string&>());
    if (name && name->is_string() && !ids.detail.empty()) {
      auto detail = MemberAt(edge, Joined({"node"}, ids.detail));
      if (detail && detail->is_string()) item += " <" + first_line(detail->get_ref<const std::string&>()) + ">";
    }
    items.push_back(std::move(item));
  }
  return items;
}

void CompleteIDArgument(command::Command& command, Factory& factory, IDList ids) {
  command.ValidArgsFunction = [fetch = ListedIDs(factory, std::move(ids))](const command::Args& args) {
    return args.empty() ? fetch() : std::vector<std::string>{};
  };
}

void CompleteIDFlag(command::Command& command, std::string_view flag, Factory& factory, IDList ids) {
  command::Flag* found = command.FindFlag(flag);
  assert(found != nullptr && "completion values for a flag the command does not have");
  if (found != nullptr) found->complete = ListedIDs(factory, std::move(ids));
}

}  // namespace vrn::cmdutil
