#pragma once

// What a record command works with once it has read the configuration: the
// loaded configuration, the host it talks to and a client for one endpoint.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "pkg/cli/api/sender.h"
#include "pkg/cli/config/config.h"
#include "pkg/cmd/cmdutil/factory.h"

namespace vrn::cmdutil {

inline constexpr std::string_view kConsoleEndpoint = "/api/console/v1/graphql";
inline constexpr std::string_view kConnectEndpoint = "/api/connect/v1/graphql";

// The organization messages of the commands that default --org.
inline constexpr std::string_view kOrganizationRequired =
    "organization is required; pass --org or set a default with 'vrn auth login'";

struct Session {
  config::Config config;
  config::ChosenHost host;
  std::unique_ptr<api::Sender> client;
};

// The GraphQL client over HTTPS (api::Client) for one endpoint of the host,
// with its token and time limit.
std::unique_ptr<api::Sender> NewAPIClient(const config::ChosenHost& host, std::string_view endpoint,
                                          std::chrono::nanoseconds timeout);

// Loads the configuration, picks the host and builds the client with the
// factory's NewClient (NewAPIClient when it has none); nothing is contacted
// yet. Errors of the configuration come back unchanged.
Result<Session> NewSession(Factory& factory, std::string_view endpoint = kConsoleEndpoint);

// An empty organization takes the host's stored one; still empty, the
// command fails with its own message.
Status DefaultOrganization(const Session& session, std::string& organization,
                           std::string_view message = kOrganizationRequired);

}  // namespace vrn::cmdutil
