#include "pkg/cmd/api/api.h"

#include <iterator>
#include <map>

#include "pkg/cli/api/envelope.h"
#include "pkg/cli/command/args.h"
#include "pkg/cli/json/reindent.h"
#include "pkg/cli/json/scanner.h"
#include "pkg/cli/text/quote.h"
#include "pkg/cli/text/visible.h"
#include "pkg/cmd/cmdutil/session.h"

namespace vrn::cmd::api {
namespace {

const std::map<std::string, std::string_view, std::less<>> kSchemaEndpoints = {
    {"console", cmdutil::kConsoleEndpoint},
    {"connect", cmdutil::kConnectEndpoint},
};

struct Options {
  std::vector<std::string> fields;
  std::string schema;
};

Result<std::string> ReadQuery(cmdutil::Factory& factory, const command::Args& args) {
  if (!args.empty() && args[0] != "-") return args[0];
  if (args.empty() && factory.IOStreams->IsStdinTTY()) {
    return Fail("query argument is required when not reading from stdin");
  }
  auto& in = factory.IOStreams->In();
  std::string query{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return Fail(Wrap("cannot read query from stdin", Error("read error")));
  return query;
}

// The body goes out as it came, re-indented when it is JSON, so that a
// person sees what went wrong; the status still tells a script that the
// answer was not a clean one.
Status PrintBody(const iostreams::IOStreams& streams, const std::string& body) {
  auto& out = streams.Out();
  Status indented = json::Reindent(body, out);
  if (!indented) {
    // An answer nested this deep is refused whole, as every other command
    // refuses it: a wall of brackets tells nobody anything.
    if (!indented.error().Is(json::kTooDeep)) {
      out << (streams.IsStdoutTTY() ? text::Visible(body) : body);
    }
    return Fail(Wrap("cannot parse response", indented.error()));
  }
  out << "\n";
  auto envelope = vrn::api::ParseEnvelope(body);
  if (!envelope) return Fail(Wrap("cannot parse response", envelope.error()));
  return vrn::api::CheckErrors(*envelope);
}

}  // namespace

Result<vrn::api::Variables> ParseFields(const std::vector<std::string>& fields) {
  if (fields.empty()) return vrn::api::Variables(nullptr);
  auto variables = vrn::api::Variables::object();
  for (const auto& field : fields) {
    size_t equals = field.find('=');
    if (equals == std::string::npos) {
      return Fail("invalid field format {}: expected key=value", text::Quote(field));
    }
    std::string key = field.substr(0, equals);
    std::string value = field.substr(equals + 1);
    if (!value.empty() && json::Valid(value)) {
      variables[key] = vrn::api::Variables::parse(value);
    } else {
      variables[key] = value;
    }
  }
  return variables;
}

std::unique_ptr<command::Command> NewCmdAPI(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "api <query>";
  cmd->Short = "Make an authenticated GraphQL request";
  cmd->Long = "Send a GraphQL query or mutation to the Varnu API and print the response.";
  cmd->Example =
      "  # Run a query against the console schema (default)\n"
      "  vrn api 'query { viewer { id email } }'\n"
      "\n"
      "  # Run a mutation with variables\n"
      "  vrn api 'mutation($input: CreateRiskInput!) { createRisk(input: $input) { riskEdge { node { id } } } }' \\\n"
      "    -f input='{\"organizationId\":\"...\",\"name\":\"Test\",\"category\":\"Operational\",\"treatment\":\"ACCEPTED\",\"inherentLikelihood\":3,\"inherentImpact\":3}'\n"
      "\n"
      "  # Query the connect schema\n"
      "  vrn api --schema connect 'query { viewer { id email } }'\n"
      "\n"
      "  # Read query from stdin\n"
      "  echo '{ viewer { id } }' | vrn api -";
  cmd->ArgsRule = command::args::AtMost(1);
  auto opts = std::make_shared<Options>();
  cmd->Flags().StringArray(&opts->fields, "field", 'f', "GraphQL variable in key=value format");
  cmd->Flags()
      .String(&opts->schema, "schema", 0, "console", "GraphQL schema to query (console or connect)")
      .completions = {"console", "connect"};

  cmd->Run = [&factory, opts](command::Command&, const command::Args& args) -> Status {
    auto endpoint = kSchemaEndpoints.find(opts->schema);
    if (endpoint == kSchemaEndpoints.end()) {
      return Fail("unknown schema {}: expected console or connect", text::Quote(opts->schema));
    }
    auto session = cmdutil::NewSession(factory, endpoint->second);
    if (!session) return Fail(session.error());
    auto query = ReadQuery(factory, args);
    if (!query) return Fail(query.error());
    if (query->empty()) return Fail("query is required");
    auto variables = ParseFields(opts->fields);
    if (!variables) return Fail(variables.error());
    auto body = session->client->DoRaw(*query, *variables);
    if (!body) return Fail(body.error());
    return PrintBody(*factory.IOStreams, *body);
  };
  return cmd;
}

}  // namespace vrn::cmd::api
