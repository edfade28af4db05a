#include "pkg/cmd/cmdutil/session.h"

#include "pkg/cli/api/client.h"

namespace vrn::cmdutil {

std::unique_ptr<api::Sender> NewAPIClient(const config::ChosenHost& host, std::string_view endpoint,
                                          std::chrono::nanoseconds timeout) {
  return std::make_unique<api::Client>(host.name, host.config.Token, std::string(endpoint), timeout);
}

Result<Session> NewSession(Factory& factory, std::string_view endpoint) {
  auto config = factory.Config();
  if (!config) return Fail(config.error());
  auto host = config->DefaultHost();
  if (!host) return Fail(host.error());
  auto make = factory.NewClient ? factory.NewClient : NewAPIClient;
  auto client = make(*host, endpoint, config->HTTPTimeoutDuration());
  return Session{std::move(*config), std::move(*host), std::move(client)};
}

Status DefaultOrganization(const Session& session, std::string& organization,
                           std::string_view message) {
  if (organization.empty()) organization = session.host.config.Organization;
  if (organization.empty()) return Fail(std::string(message));
  return {};
}

}  // namespace vrn::cmdutil
