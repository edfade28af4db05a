#include "pkg/cli/prompt/prompt.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <regex>
#include <thread>

#include <gtest/gtest.h>

#include "pkg/cli/prompt/raw_mode.h"
#include "pkg/cli/style/profile.h"

namespace vrn::prompt {
namespace {

// Prompts on a pseudo-terminal: the test types by writing to its master side
// and reads back what the prompt drew.
class PromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    saved_profile_ = style::CurrentProfile();
    style::SetProfile(style::Profile::kPlain);
  }
  void TearDown() override {
    style::SetProfile(saved_profile_);
    if (master_ >= 0) close(master_);
    close(slave_);
  }

  // Keys typed before the prompt starts must reach it as typed, so the line
  // discipline must not edit them meanwhile.
  void Type(std::string_view keys) {
    termios raw{};
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  std::string Screen() {
    std::string out;
    fcntl(master_, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    ssize_t got;
    while ((got = read(master_, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(got));
    return out;
  }

  Terminal terminal() const { return Terminal(slave_, slave_); }

  int master_ = -1;
  int slave_ = -1;
  style::Profile saved_profile_{};
};

TEST_F(PromptTest, InputEditsAndSubmits) {
  Type("h\xc3\xa9llo\x7f\x7fp\r");
  auto answer = Input(terminal(), {.title = "Varnu hostname", .placeholder = "app.varnu.com"});
  ASSERT_TRUE(answer) << answer.error().message();
  EXPECT_EQ(*answer, "h\xc3\xa9lp");
  const std::string screen = Screen();
  EXPECT_NE(screen.find("> app.varnu.com"), std::string::npos);
  EXPECT_TRUE(screen.ends_with("Varnu hostname: h\xc3\xa9lp\r\n")) << screen;
}

TEST_F(PromptTest, MaskedInputNeverShowsTheAnswer) {
  Type("s3cr3t\r");
  auto answer = Input(terminal(), {.title = "API token", .masked = true});
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, "s3cr3t");
  const std::string screen = Screen();
  EXPECT_EQ(screen.find("s3cr3t"), std::string::npos) << screen;
  EXPECT_NE(screen.find("> ******"), std::string::npos);
  EXPECT_TRUE(screen.ends_with("API token: ********\r\n")) << screen;
}

TEST_F(PromptTest, CancelGivesUserAborted) {
  const std::string_view cancels[] = {"ab\x03", "\x04"};
  for (std::string_view keys : cancels) {
    Type(keys);
    auto answer = Input(terminal(), {.title = "Varnu hostname"});
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().message(), "user aborted");
    EXPECT_TRUE(answer.error().Is(kAbortedKind));
  }
}

TEST_F(PromptTest, EndOfInputCancels) {
  // The terminal goes away once the prompt has drawn itself.
  std::thread hang_up([this] {
    std::string seen;
    char buffer[256];
    ssize_t got;
    while (seen.find("Delete risk R1?") == std::string::npos &&
           (got = read(master_, buffer, sizeof buffer)) > 0) {
      seen.append(buffer, static_cast<size_t>(got));
    }
    close(master_);
  });
  auto answer = Confirm(terminal(), "Delete risk R1?");
  hang_up.join();
  master_ = -1;
  ASSERT_FALSE(answer);
  EXPECT_TRUE(answer.error().Is(kAbortedKind)) << answer.error().message();
}

TEST_F(PromptTest, TextTakesSeveralLines) {
  const struct {
    std::string_view keys, answer;
  } cases[] = {
      {"one\rtwo\x04", "one\ntwo"},
      {"one\rtwo\x1b\r", "one\ntwo"},   // Esc then Enter
      {"one\r\x7f\x04", "one"},         // Backspace joins the lines again
      {"\x04", ""},
  };
  for (const auto& c : cases) {
    Type(c.keys);
    auto answer = Text(terminal(), "Justification for not applicable");
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, c.answer);
  }
  EXPECT_NE(Screen().find("Ctrl+D or Esc then Enter to submit"), std::string::npos);
}

TEST_F(PromptTest, TextContinuesInTheEditorWithCtrlE) {
  const struct {
    std::string_view editor, keys, answer, shown;
  } cases[] = {
      {"printf 'from the editor\\n\\tand a tab\\n' >", "one\x05!\x04", "from the editor\n\tand a tab!",
       "\u2502     and a tab!"},
      {"printf '\\033[2J' >", "\x05\x04", "\x1b[2J", "\u2502 ^[[2J"},
      {"false", "one\x05!\x04", "one!", "to open an editor (the editor exited with status 1)"},
      {"", "one\x05!\x04", "one!", "Esc then Enter to submit\r\n"},  // no editor: Ctrl+E does nothing
  };
  for (const auto& c : cases) {
    Type(c.keys);
    auto answer = Text(terminal(), {.title = "Description", .editor = std::string(c.editor)});
    ASSERT_TRUE(answer) << c.editor << ": " << answer.error().message();
    EXPECT_EQ(*answer, c.answer) << c.editor;
    const std::string screen = Screen();
    EXPECT_NE(screen.find(c.shown), std::string::npos) << c.editor << "\n" << screen;
    EXPECT_EQ(screen.find("\x1b[2J"), std::string::npos) << c.editor;
  }
}

TEST_F(PromptTest, SelectMovesWithArrowsAndJK) {
  const std::vector<Option> options = {{"Alpha host", "alpha"}, {"Beta host", "beta"},
                                       {"Gamma host", "gamma"}};
  const struct {
    std::string_view keys, value;
  } cases[] = {
      {"\r", "alpha"},
      {"jj\x1b[A\r", "beta"},
      {"\x1b[B\x1b[B\x1b[B\r", "gamma"},  // stops at the last option
      {"kj\r", "beta"},
  };
  for (const auto& c : cases) {
    Type(c.keys);
    auto answer = Select(terminal(), "Select a host", options);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, c.value) << testing::PrintToString(c.keys);
  }
  const std::string screen = Screen();
  EXPECT_NE(screen.find("> Alpha host"), std::string::npos);
  EXPECT_TRUE(screen.ends_with("Select a host: Beta host\r\n")) << screen;
}

TEST_F(PromptTest, SelectNeedsOptions) {
  auto answer = Select(terminal(), "Select a host", {});
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error().message(), "cannot prompt: no options to choose from");
}

TEST_F(PromptTest, ConfirmStartsAtNo) {
  const struct {
    std::string_view keys;
    bool yes;
  } cases[] = {
      {"\r", false}, {"y\r", true},    {"yn\r", false},        {"\x1b[D\r", true},
      {"h\r", true}, {"hl\r", false},  {"\x1b[D\x1b[C\r", false}, {"\t\r", true},
  };
  for (const auto& c : cases) {
    Type(c.keys);
    auto answer = Confirm(terminal(), "Delete risk R1?");
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, c.yes) << testing::PrintToString(c.keys);
  }
  const std::string screen = Screen();
  EXPECT_NE(screen.find("   Yes   [No]"), std::string::npos) << screen;
  EXPECT_TRUE(screen.ends_with("Delete risk R1? Yes\r\n")) << screen;
}

TEST_F(PromptTest, PlainProfileWritesNoColour) {
  Type("\r");
  ASSERT_TRUE(Confirm(terminal(), "Delete risk R1?"));
  const std::regex colour_or_bold("\x1b\\[[0-9;]*m");
  EXPECT_FALSE(std::regex_search(Screen(), colour_or_bold));

  style::SetProfile(style::Profile::kAnsi256);
  Type("\r");
  ASSERT_TRUE(Confirm(terminal(), "Delete risk R1?"));
  EXPECT_NE(Screen().find("\x1b[1mDelete risk R1?\x1b[0m"), std::string::npos);
}

TEST_F(PromptTest, RawModeRestoresTheTerminal) {
  termios before{};
  ASSERT_EQ(tcgetattr(slave_, &before), 0);
  ASSERT_TRUE(before.c_lflag & ICANON);
  {
    auto raw_mode = RawMode::Enter(slave_, slave_);
    ASSERT_TRUE(raw_mode) << raw_mode.error().message();
    termios during{};
    tcgetattr(slave_, &during);
    EXPECT_FALSE(during.c_lflag & (ICANON | ECHO | ISIG));
  }
  termios after{};
  tcgetattr(slave_, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

TEST(PromptWithoutTerminalTest, Fails) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  auto answer = Input(Terminal(pipe_fds[0], pipe_fds[1]), {.title = "Varnu hostname"});
  close(pipe_fds[0]);
  close(pipe_fds[1]);
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error().message(), "cannot prompt: input is not a terminal");
}

}  // namespace
}  // namespace vrn::prompt
