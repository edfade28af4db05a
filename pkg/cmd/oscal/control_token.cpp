/*
 * Makes OSCAL tokens from section titles and control IDs and decides which of the two a control
 * gets. ControlTokens goes over the controls three times: it counts the title tokens, marks those
 * that equal an ID token, and only then chooses, which is why the order of the controls does not
 * matter.
 */
#include "pkg/cmd/oscal/control_token.h"

#include "pkg/cmd/oscal/text.h"

namespace vrn::cmd::oscal {
namespace {

bool IsTokenCharacter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == '_';
}

bool IsTokenStart(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

}  // namespace

std::string TitleToken(std::string_view section_title) {
  const std::string title = Trimmed(section_title);
  std::string token;
  for (size_t i = 0; i < title.size(); ++i) {
    const auto c = static_cast<unsigned char>(title[i]);
    if (IsTokenCharacter(c)) {
      token += static_cast<char>(c);
    } else if (c < 0x80 || c >= 0xc0) {  // a continuation byte adds nothing
      token += '_';
    }
  }
  if (!token.empty() && !IsTokenStart(static_cast<unsigned char>(token[0]))) token = "_" + token;
  return token;
}

// Needs no check of the first character, since "id-" starts with a letter.
std::string IdToken(std::string_view id) {
  std::string token = "id-";
  for (char c : id) token += IsTokenCharacter(static_cast<unsigned char>(c)) ? c : '_';
  return token;
}

std::map<std::string, std::string> ControlTokens(const std::vector<ControlTitle>& controls) {
  std::map<std::string, int> uses;
  for (const auto& control : controls) ++uses[TitleToken(control.section_title)];
  // A title token that is some control's ID token would clash with it.
  for (const auto& control : controls) {
    // Adding 2 lifts even a title token used once above the limit of 1 tested below (1 becomes 3),
    // so the control with that title gives it up.
    if (auto found = uses.find(IdToken(control.id)); found != uses.end()) found->second += 2;
  }
  std::map<std::string, std::string> tokens;
  for (const auto& control : controls) {
    std::string token = TitleToken(control.section_title);
    tokens[control.id] = (token.empty() || uses[token] > 1) ? IdToken(control.id) : std::move(token);
  }
  return tokens;
}

}  // namespace vrn::cmd::oscal
