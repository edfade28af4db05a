/*
 * Tests the reading of a text and the flag pairs built on it. ReadTextFile gets the same contents
 * from a file and from a stream, and must treat both alike; FileTwins is run inside a small
 * command with two text flags, so that real parsing decides which flags count as given.
 */
#include "pkg/cmd/cmdutil/file_twin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vrn::cmdutil {
namespace {

// A file of its own under the test's temporary directory.
std::string WriteFile(std::string_view name, std::string_view contents) {
  const auto path = std::filesystem::path(::testing::TempDir()) / name;
  // The unnamed stream closes at the end of this statement, so the contents are on disk before the
  // path is returned.
  std::ofstream(path, std::ios::binary) << contents;
  return path.string();
}

TEST(ReadTextFile, KeepsTheTextButOneFinalLineBreak) {
  struct Case {
    std::string name;
    std::string contents;
    std::string want;
  };
  // At most one line break goes: "Text\n\n" keeps its first \n, and a \r is dropped only as part
  // of a final \r\n.
  const Case cases[] = {
      {"one final line break dropped", "Line one\nLine two\n", "Line one\nLine two"},
      {"only one of two", "Text\n\n", "Text\n"},
      {"a final CRLF", "Text\r\n", "Text"},
      {"no final line break", "Text", "Text"},
      {"leading and inner space kept", "  a\t b \n", "  a\t b "},
      {"a lone line break", "\n", ""},
      {"empty", "", ""},
      {"a carriage return alone is no line break", "Text\r", "Text\r"},
  };
  for (const auto& c : cases) {
    // Left empty, so a read that wrongly took this stream instead of the file would show up as
    // missing text.
    std::istringstream unused;
    auto from_file = ReadTextFile(WriteFile("twin.txt", c.contents), unused);
    ASSERT_TRUE(from_file) << c.name << ": " << from_file.error().message();
    EXPECT_EQ(*from_file, c.want) << c.name;
    std::istringstream in(c.contents);
    auto from_stdin = ReadTextFile("-", in);
    ASSERT_TRUE(from_stdin) << c.name;
    EXPECT_EQ(*from_stdin, c.want) << c.name << " (standard input)";
  }
}

// Covers two ways to fail: the missing file cannot be opened, while the directory's message is the
// wrapped error of the read. Both messages must name the path.
TEST(ReadTextFile, AFileThatCannotBeReadFailsNamingIt) {
  std::istringstream in;
  const std::string missing = (std::filesystem::path(::testing::TempDir()) / "no-such-file.md").string();
  auto got = ReadTextFile(missing, in);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().message(), "cannot read " + missing + ": No such file or directory");
  got = ReadTextFile(::testing::TempDir(), in);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().message(), "cannot read " + ::testing::TempDir() + ": is a directory");
}

TEST(FileTwins, ReadTheGivenTwinIntoTheFlagAndRefuseBoth) {
  const std::string file = WriteFile("note.md", "From the file\n");
  struct Case {
    std::string name;
    std::vector<std::string> args;
    // What standard input holds; it matters in the rows that pass "-".
    std::string stdin_text;
    std::string want_note;
    bool want_given;
    std::string want_error = {};
  };
  // The rows giving both flags expect an error even when both values are empty. The row with two
  // "-" twins expects an empty note although input was waiting, which shows that the refusal comes
  // before any reading.
  const Case cases[] = {
      {"the flag alone", {"--note", "Typed"}, "", "Typed", true},
      {"the twin alone", {"--note-file", file}, "", "From the file", true},
      {"the twin from standard input", {"--note-file", "-"}, "Piped\n", "Piped", true},
      {"neither", {}, "", "", false},
      {"both", {"--note", "Typed", "--note-file", file}, "", "Typed", true,
       "--note and --note-file cannot both be given"},
      {"both, even empty", {"--note-file=", "--note="}, "", "", true, "--note and --note-file cannot both be given"},
      {"two twins from standard input", {"--note-file", "-", "--title-file", "-"}, "Piped", "", true,
       "--note-file and --title-file cannot both read standard input"},
  };
  for (const auto& c : cases) {
    command::Command cmd;
    cmd.Use = "test";
    std::string note, title;
    FileTwins twins;
    cmd.Flags().String(&note, "note", 0, "", "Note");
    // Bound to the same variable as the flag above, so the code after Read need not know which of
    // the two was used.
    twins.Add(cmd, "note", &note);
    cmd.Flags().String(&title, "title", 0, "", "Title");
    twins.Add(cmd, "title", &title);
    std::istringstream in(c.stdin_text);
    // Kept outside the lambda, which returns success whatever Read gave: Execute then fails only
    // for a parsing problem, and the result of Read is judged by itself below.
    Status read;
    cmd.Run = [&](command::Command& self, const command::Args&) -> Status {
      read = twins.Read(self, in);
      // Checked even when Read has failed, since it depends on what was given and not on what
      // could be read.
      EXPECT_EQ(GivenOrTwin(self, "note"), c.want_given) << c.name;
      return {};
    };
    ASSERT_TRUE(cmd.Execute(c.args)) << c.name;
    if (c.want_error.empty()) {
      EXPECT_TRUE(read) << c.name << ": " << read.error().message();
    } else {
      ASSERT_FALSE(read) << c.name;
      EXPECT_EQ(read.error().message(), c.want_error) << c.name;
    }
    // Also checked after a refusal: with both flags given, the note must still hold "Typed" and
    // not the file's text.
    EXPECT_EQ(note, c.want_note) << c.name;
  }
}

}  // namespace
}  // namespace vrn::cmdutil
