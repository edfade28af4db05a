#include "pkg/cli/api/client.h"

#include <utility>
#include <vector>

#include "pkg/cli/api/request.h"
#include "pkg/cli/api/status.h"
#include "pkg/version/version.h"

namespace vrn::api {

Client::Client(std::string host, std::string token, std::string endpoint, std::chrono::nanoseconds timeout,
               size_t max_answer_bytes)
    : host_(std::move(host)),
      token_(std::move(token)),
      endpoint_(std::move(endpoint)),
      http_client_(timeout, max_answer_bytes) {}

Result<std::string> Client::DoRaw(std::string_view query, const Variables& variables) {
  Result<std::string> body = EncodeRequest(query, variables);
  if (!body) return Fail(Wrap("cannot marshal GraphQL request", body.error()));
  const std::vector<HttpHeader> headers = {
      {"Content-Type", "application/json"},
      {"Authorization", "Bearer " + token_},
      {"User-Agent", version::UserAgent("vrn")},
  };
  Result<HttpResponse> response = http_client_.Post(RequestURL(host_, endpoint_), headers, *body);
  if (!response) return Fail(response.error());
  if (Status status = CheckStatus(response->status, response->body, host_, !token_.empty()); !status) {
    return Fail(status.error());
  }
  return std::move(response->body);
}

}  // namespace vrn::api
