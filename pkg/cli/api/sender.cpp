#include "pkg/cli/api/sender.h"

#include <utility>

#include "pkg/cli/api/envelope.h"

namespace vrn::api {

Result<std::string> Sender::Do(std::string_view query, const Variables& variables) {
  Result<std::string> body = DoRaw(query, variables);
  if (!body) return body;
  Result<Envelope> envelope = ParseEnvelope(*body);
  if (!envelope) return Fail(Wrap("cannot parse GraphQL response", envelope.error()));
  if (Status answered = CheckErrors(*envelope); !answered) return Fail(answered.error());
  return std::move(envelope->data);
}

}  // namespace vrn::api
