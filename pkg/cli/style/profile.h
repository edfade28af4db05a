#pragma once

// The process-wide colour profile of styled output. It is detected from the
// terminal on first use; SetProfile overrides the detection.

namespace vrn::style {

enum class Profile {
  kPlain,    // no escape sequence at all, bold included
  kAnsi16,   // the 16 basic colours
  kAnsi256,  // the 256-colour palette
};

Profile CurrentProfile();
void SetProfile(Profile profile);

// What the terminal on standard output supports: plain when it is not a
// terminal, else TerminalProfile.
Profile DetectProfile();

// What TERM and COLORTERM say the terminal supports, whatever standard
// output is: plain for a dumb TERM, 256 colours when TERM or COLORTERM says
// so, 16 colours else. For output that reaches a terminal through a pipe
// (a pager that passes escape sequences on).
Profile TerminalProfile();

}  // namespace vrn::style
