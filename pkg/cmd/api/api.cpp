#include "pkg/cmd/api/api.h"

#include <iterator>
#include <map>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "pkg/cli/api/envelope.h"
#include "pkg/cli/api/paginate.h"
#include "pkg/cli/command/args.h"
#include "pkg/cli/jq/filter.h"
#include "pkg/cli/json/reindent.h"
#include "pkg/cli/json/scanner.h"
#include "pkg/cli/text/quote.h"
#include "pkg/cli/text/visible.h"
#include "pkg/cmd/api/pages.h"
#include "pkg/cmd/cmdutil/output.h"
#include "pkg/cmd/cmdutil/print_json.h"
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
  std::string jq;
  bool paginate = false;
  bool slurp = false;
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

// The answer's envelope, when it is a clean GraphQL answer. Filtered and
// slurped output holds only what the filter or the array makes of clean
// answers, so that a script never reads half a result as a whole one.
Result<vrn::api::Envelope> CleanEnvelope(std::string_view body) {
  auto envelope = vrn::api::ParseEnvelope(body);
  if (!envelope) return Fail(Wrap("cannot parse response", envelope.error()));
  if (Status clean = vrn::api::CheckErrors(*envelope); !clean) return Fail(clean.error());
  return envelope;
}

Status PrintFiltered(const iostreams::IOStreams& streams, const jq::Filter& filter,
                     const std::string& body) {
  if (auto clean = CleanEnvelope(body); !clean) return Fail(clean.error());
  auto filtered = filter.Apply(body);
  if (!filtered) return Fail(filtered.error());
  return cmdutil::PrintFilterOutcome(streams.Out(), streams.IsStdoutTTY(), *filtered);
}

// Sends the query page after page, following the one connection of the
// answer, as the record lists do. Each page is printed as it comes, and a
// page that is not a clean answer is printed and ends the run; pages printed
// before stay, each a whole JSON document. With a filter or --slurp the
// output is made once every page has come, and any failure leaves it empty;
// a filter that halts ends the walk with what it printed until then.
Status PrintPages(const iostreams::IOStreams& streams, vrn::api::Sender& client, const std::string& query,
                  vrn::api::Variables variables, const std::optional<jq::Filter>& filter, bool slurp) {
  const bool streamed = !filter && !slurp;
  std::vector<std::string> pages;
  jq::Outcome filtered;
  vrn::api::PageWalk walk(std::move(variables));
  for (;;) {
    auto body = client.DoRaw(query, walk.variables());
    if (!body) return Fail(body.error());
    auto envelope = CleanEnvelope(*body);
    if (!envelope) return streamed ? PrintBody(streams, *body) : Fail(envelope.error());
    auto page = FindPage(envelope->data);
    if (!page) return Fail(page.error());
    const auto step = walk.Follow(page->info, page->empty);
    if (step == vrn::api::PageWalk::Step::kDrop) break;
    if (streamed) {
      if (Status printed = PrintBody(streams, *body); !printed) return printed;
    } else if (slurp) {
      pages.push_back(std::move(*body));
    } else {
      auto out = filter->Apply(*body);
      if (!out) return Fail(out.error());
      filtered.text += out->text;
      filtered.halt = out->halt;
      if (filtered.halt) break;
    }
    if (step == vrn::api::PageWalk::Step::kLast) break;
  }
  if (!slurp) return cmdutil::PrintFilterOutcome(streams.Out(), streams.IsStdoutTTY(), filtered);
  std::string array = fmt::format("[{}]", fmt::join(pages, ","));
  if (filter) {
    auto out = filter->Apply(array);
    if (!out) return Fail(out.error());
    return cmdutil::PrintFilterOutcome(streams.Out(), streams.IsStdoutTTY(), *out);
  }
  if (Status indented = json::Reindent(array, streams.Out()); !indented) {
    return Fail(Wrap("cannot parse response", indented.error()));
  }
  streams.Out() << "\n";
  return {};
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
  cmd->Flags().String(&opts->jq, "jq", 0, "", "Filter JSON output using a jq expression");
  cmd->Flags().Bool(&opts->paginate, "paginate", 0, false,
                    "Fetch every page of a query that declares $after and selects pageInfo");
  cmd->Flags().Bool(&opts->slurp, "slurp", 0, false,
                    "With --paginate, print all pages as one JSON array");

  cmd->Run = [&factory, opts](command::Command&, const command::Args& args) -> Status {
    // Its output is JSON for a program to read: no progress line beside it.
    factory.IOStreams->Progress().Disable();
    auto endpoint = kSchemaEndpoints.find(opts->schema);
    if (endpoint == kSchemaEndpoints.end()) {
      return Fail("unknown schema {}: expected console or connect", text::Quote(opts->schema));
    }
    if (opts->slurp && !opts->paginate) return Fail("the --slurp flag requires --paginate");
    std::optional<jq::Filter> filter;
    if (!opts->jq.empty()) {
      auto compiled = cmdutil::CompileFilter(opts->jq, *factory.IOStreams);
      if (!compiled) return Fail(compiled.error());
      filter = std::move(*compiled);
    }
    auto session = cmdutil::NewSession(factory, endpoint->second);
    if (!session) return Fail(session.error());
    auto query = ReadQuery(factory, args);
    if (!query) return Fail(query.error());
    if (query->empty()) return Fail("query is required");
    if (opts->paginate && !DeclaresVariable(*query, "after")) {
      return Fail("the query must declare $after to be paginated");
    }
    auto variables = ParseFields(opts->fields);
    if (!variables) return Fail(variables.error());
    if (opts->paginate) {
      return PrintPages(*factory.IOStreams, *session->client, *query, *variables, filter,
                        opts->slurp);
    }
    auto body = session->client->DoRaw(*query, *variables);
    if (!body) return Fail(body.error());
    if (filter) return PrintFiltered(*factory.IOStreams, *filter, *body);
    return PrintBody(*factory.IOStreams, *body);
  };
  return cmd;
}

}  // namespace vrn::cmd::api
