#include "pkg/cli/api/request.h"

#include "pkg/cli/json/escape.h"
#include "pkg/cli/json/writer.h"

namespace vrn::api {

std::string RequestURL(std::string_view host, std::string_view endpoint) {
  std::string url;
  if (!host.starts_with("http://") && !host.starts_with("https://")) url = "https://";
  url += host;
  url += endpoint;
  return url;
}

Status CheckVariables(const Variables& variables) {
  if (variables.is_null() || variables.is_object()) return {};
  return Fail("variables must be a JSON object, not {}", variables.type_name());
}

Result<std::string> EncodeRequest(std::string_view query, const Variables& variables) {
  if (Status sendable = CheckVariables(variables); !sendable) return Fail(sendable.error());
  // Written member by member so that `query` always comes first.
  std::string body = "{\"query\":";
  json::AppendString(body, query);
  if (variables.is_object() && !variables.empty()) {
    body += ",\"variables\":";
    if (Status written = json::Append(body, variables); !written) return Fail(written.error());
  }
  body += '}';
  return body;
}

}  // namespace vrn::api
