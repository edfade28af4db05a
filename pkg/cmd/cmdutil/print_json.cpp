#include "pkg/cmd/cmdutil/print_json.h"

#include <cctype>

#include "pkg/cli/json/writer.h"
#include "pkg/cli/text/visible.h"

namespace vrn::cmdutil {
namespace {

// The first line of a success line as the start of a message.
std::string Done(std::string_view line) {
  std::string done(line.substr(0, line.find('\n')));
  if (!done.empty()) done[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(done[0])));
  return done;
}

Result<std::string> JSONText(const Json& value) {
  std::string text;
  if (auto status = json::Append(text, value, 2); !status) {
    return Fail(Wrap("cannot marshal JSON", status.error()));
  }
  text += '\n';
  return text;
}

}  // namespace

Status PrintFilterOutcome(std::ostream& out, bool terminal, const jq::Outcome& outcome) {
  out << (terminal ? text::Visible(outcome.text) : outcome.text);
  if (!outcome.halt || (outcome.halt->status == 0 && outcome.halt->message.empty())) return {};
  return Fail(Error::Exit(outcome.halt->status, outcome.halt->message));
}

Status PrintJSON(std::ostream& out, const Json& value) {
  auto text = JSONText(value);
  if (!text) return Fail(text.error());
  out << *text;
  return {};
}

Status PrintJSON(std::ostream& out, const Json& value, const Output& output) {
  if (!output.filter) return PrintJSON(out, value);
  auto text = JSONText(value);
  if (!text) return Fail(text.error());
  auto filtered = output.filter->Apply(*text);
  if (!filtered) return Fail(filtered.error());
  return PrintFilterOutcome(out, output.terminal, *filtered);
}

Status PrintJSONText(std::ostream& out, const std::vector<std::string>& pieces, const Output& output) {
  if (!output.filter) {
    for (const std::string& piece : pieces) out << piece;
    return {};
  }
  std::string text;
  for (const std::string& piece : pieces) text += piece;
  auto filtered = output.filter->Apply(text);
  if (!filtered) return Fail(filtered.error());
  return PrintFilterOutcome(out, output.terminal, *filtered);
}

Status PrintOutcome(std::ostream& out, const Output& output, const Json& answer, std::string_view line) {
  if (!output.IsJSON()) {
    out << line;
    return {};
  }
  Status printed = PrintJSON(out, answer, output);
  // A halt is the filter's own end, chosen by whoever wrote it.
  if (printed || printed.error().kind() == Error::kExit) return printed;
  return Fail("{}, but {}", Done(line), printed.error().message());
}

}  // namespace vrn::cmdutil
