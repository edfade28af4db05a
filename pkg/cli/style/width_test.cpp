#include "pkg/cli/style/width.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace vrn::style {
namespace {

TEST(DisplayWidthTest, CountsTerminalCells) {
  const struct {
    std::string_view text;
    int width;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {"\u6f22\u5b57", 4},                 // East Asian wide
      {"\uff21", 2},                       // fullwidth A
      {"\U0001F600", 2},                   // emoji
      {"e\u0301", 1},                      // combining mark takes no cell
      {"\U0001F468\u200D\U0001F469", 2},   // one joined emoji
      {"caf\xc3\xa9", 4},                  // precomposed é
      {"a\xff", 2},                        // an invalid byte shows as one cell
      {"a\x01" "b", 2},                     // ASCII, but a control takes no cell
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayWidth(c.text), c.width) << c.text;
}

TEST(TruncateTest, CutsToCellsBetweenCharacters) {
  const struct {
    std::string_view text;
    int cells;
    std::string_view cut;
  } cases[] = {
      {"abcde", 5, "abcde"},
      {"abcdef", 5, "abcd\u2026"},
      {"abc", 1, "\u2026"},
      {"abc", 0, ""},
      {"a\x01" "bcd", 3, "a\x01" "b\u2026"},
      {"\u6f22\u5b57\u6f22\u5b57", 5, "\u6f22\u5b57\u2026"},
      {"\u6f22\u5b57\u6f22\u5b57", 4, "\u6f22\u2026"},  // the wide one left goes whole
      {"\U0001F468\u200D\U0001F469xyz", 4, "\U0001F468\u200D\U0001F469x\u2026"},
      {"\U0001F468\u200D\U0001F469xyz", 2, "\u2026"},
      {"e\u0301e\u0301e\u0301", 2, "e\u0301\u2026"},  // the mark stays with its letter
      {"\x1b[1mbold text\x1b[0m", 9, "\x1b[1mbold text\x1b[0m"},
      {"\x1b[1mbold text\x1b[0m", 5, "\x1b[1mbold\u2026\x1b[0m"},
      {"ab\x1b[38;5;238mcdef", 3, "ab\x1b[38;5;238m\u2026"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Truncate(c.text, c.cells), c.cut) << c.text << " to " << c.cells;
  }
}

// Sets (or, given nullopt, unsets) COLUMNS for one check.
class ScopedColumns {
 public:
  explicit ScopedColumns(std::optional<std::string> value) {
    if (const char* old = std::getenv("COLUMNS")) old_ = old;
    if (value) {
      setenv("COLUMNS", value->c_str(), 1);
    } else {
      unsetenv("COLUMNS");
    }
  }
  ~ScopedColumns() {
    if (old_) {
      setenv("COLUMNS", old_->c_str(), 1);
    } else {
      unsetenv("COLUMNS");
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST(TerminalWidthTest, AsksTheTerminalThenColumns) {
  int master = -1;
  int slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const struct {
    bool terminal;
    unsigned short terminal_columns;
    std::optional<std::string> columns;
    int width;
  } cases[] = {
      {true, 60, "200", 60},
      {true, 0, "77", 77},
      {true, 0, std::nullopt, 0},
      {true, 0, "wide", 0},
      {true, 0, "-3", 0},
      {false, 0, "77", 0},
  };
  for (const auto& c : cases) {
    winsize size{};
    size.ws_col = c.terminal_columns;
    ASSERT_EQ(ioctl(slave, TIOCSWINSZ, &size), 0);
    ScopedColumns columns(c.columns);
    EXPECT_EQ(TerminalWidth(c.terminal ? slave : null), c.width)
        << c.terminal << " " << c.terminal_columns << " " << c.columns.value_or("-");
  }
  close(null);
  close(master);
  close(slave);
}

}  // namespace
}  // namespace vrn::style
