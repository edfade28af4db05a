#pragma once

// Create and update: input objects built from flags, one mutation, and the
// record the answer holds, printed as a success line or, with --output json
// or --jq, as JSON.

#include <deque>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/command/command.h"
#include "pkg/cli/prompt/prompt.h"
#include "pkg/cmd/cmdutil/factory.h"
#include "pkg/cmd/cmdutil/file_twin.h"
#include "pkg/cmd/cmdutil/record.h"
#include "pkg/cmd/cmdutil/session.h"

namespace vrn::cmdutil {

// Sends `document` with the variable `input` and decodes the record found at
// `path` in the answer's data ("createRisk", "riskEdge", "node"). An answer
// without that record, or whose record has an empty `id` when the shape
// selects one, is a failure: the change cannot be reported as made.
Result<Json> Mutate(Session& session, std::string_view document, const api::Variables& input,
                    const std::vector<std::string>& path, const RecordShape& shape);

// For a delete, whose answer is not decoded: the answer's data must hold an
// object under the mutation's own `member` ("deleteRisk"), and when that
// object names the deleted record (`id_field`, "deletedRiskId") it must name
// `id`, the one asked for. Gives that object ({"deletedRiskId": ...}).
Result<Json> CheckDeleteResult(std::string_view data, std::string_view member, std::string_view id_field,
                               std::string_view id);

// How a flag given on the command line goes into a create's or an update's
// input.
enum class InputKind {
  kText,          // the text, even when empty
  kNullableText,  // the text; null when given empty, which clears the field
  kInt,
  kBool,
  kTextList,      // a comma-separated list, sent as an array
  kDate,          // a day or an RFC 3339 time (DateInput); null when given empty
  kPerson,        // a profile ID, an e-mail address or @me (ResolvePerson); null when given empty
};

struct InputFlag {
  std::string flag;   // "inherent-likelihood"
  std::string key;    // "inherentLikelihood"
  std::string usage;  // help text
  InputKind kind = InputKind::kText;
  std::vector<std::string> completions = {};
  // The only values a given flag may carry (ValidateEnum, with the flag's
  // name), checked once the client is built; also offered to completion
  // when `completions` is empty.
  std::vector<std::string> allowed = {};
  // A kBool flag whose field is a two-valued enumeration: the texts sent for
  // false and for true, in that order, instead of the boolean.
  std::vector<std::string> bool_texts = {};
  // Long text: the flag has a twin, --<flag>-file, that reads it from a file
  // or standard input (FileTwins).
  bool file = false;

  // What only a create reads:
  // The parser refuses a command line without the flag; its value is sent
  // as given, even empty, for the platform to judge.
  bool required = false;
  // A value that must not be empty, asked for at a terminal when the command
  // line left it so ("Risk name"): with a choice among `choices` when there
  // are any, else as a line of text. With no one to ask it fails as
  // RequireValue says.
  std::string ask = {};
  std::vector<prompt::Option> choices = {};
  // Sent only when the kBool flag of this name is true (a justification for
  // not implementing means nothing for an implemented control).
  std::string only_with = {};
};

// The variables behind a set of input flags.
class InputFlags {
 public:
  void Register(command::Command& command, const std::vector<InputFlag>& flags);
  // For an update: one member per flag the command line gave (itself or its
  // file twin), after the checks of each in registration order (`allowed`,
  // dates, the twins); the first refusal wins. Person flags hold their
  // values as given until ResolvePeople.
  Result<api::Variables> Given(const command::Command& command, std::istream& in);
  // For a create: one member per required or asked flag, per bool flag
  // (false when not given), per other text flag whose value is not empty
  // and per other flag the command line gave, but for those whose
  // `only_with` flag is false; after the same checks.
  Result<api::Variables> Filled(const command::Command& command, std::istream& in);
  // The `allowed` check of each flag the command line gave, in registration
  // order, with no other; a list flag's every item is checked.
  Status CheckAllowed(const command::Command& command) const;
  // For a create: asks for each `ask` flag still empty, in registration
  // order, when someone can answer; then each must hold a value.
  Status Ask(Factory& factory);
  // Replaces the value of each person flag in `input` that needs a look-up
  // by the profile ID it names in `organization`.
  Status ResolvePeople(api::Sender& client, std::string_view organization, api::Variables& input) const;
  // Whether any flag names a person, so that the command sends kPeopleDocument.
  bool HasPerson() const;

 private:
  struct Bound {
    InputFlag flag;
    std::string text;
    int64_t number = 0;
    bool boolean = false;
    std::vector<std::string> list;
  };
  Result<api::Variables> Read(const command::Command& command, std::istream& in, bool update);
  static Status CheckAllowed(const Bound& bound);
  // The value of the kBool flag named `flag`; false when there is none.
  bool BoolOf(std::string_view flag) const;

  std::deque<Bound> bound_;  // stable addresses for the flag variables
  FileTwins twins_;
};

struct UpdateDefinition {
  // A fixed text, for the command's Documents too.
  std::string_view document;
  std::string thing;                   // "risk": "Updated risk %s (%s)"
  std::vector<std::string> path;       // {"updateRisk", "risk"}
  RecordShape record;
  std::vector<InputFlag> flags;
  std::string short_text;
  std::string name_field = "name";     // shown in parentheses after the ID
  std::string use = "update <id>";
  // Checks that come before the configuration is read, when the group has any.
  std::function<Status(const command::Command&)> check = nullptr;
};

std::unique_ptr<command::Command> NewUpdateCommand(Factory& factory, UpdateDefinition definition);

}  // namespace vrn::cmdutil
