#include "pkg/cli/prompt/editor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace vrn::prompt {
namespace {

// Sets (or, given nullopt, unsets) a variable for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EditorCommandTest, SettingThenVisualThenEditorThenVi) {
  const struct {
    std::string_view setting;
    std::optional<std::string> visual, editor;
    std::string_view command;
  } cases[] = {
      {"code --wait", "vim", "nano", "code --wait"},
      {"", "vim", "nano", "vim"},
      {"", "", "nano", "nano"},
      {"", std::nullopt, "nano", "nano"},
      {"", std::nullopt, "", "vi"},
      {"", std::nullopt, std::nullopt, "vi"},
  };
  for (const auto& c : cases) {
    ScopedEnv visual("VISUAL", c.visual);
    ScopedEnv editor("EDITOR", c.editor);
    EXPECT_EQ(EditorCommand(c.setting), c.command) << c.setting << " " << c.visual.value_or("-");
  }
}

class EditInEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vrn-editor-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work_ = pattern;
    // Shell syntax in the file's path must stay text.
    tmp_ = work_ / "a b;$(touch hacked)'\"";
    std::filesystem::create_directory(tmp_);
    null_ = open("/dev/null", O_RDWR | O_CLOEXEC);
  }
  void TearDown() override {
    close(null_);
    std::filesystem::remove_all(work_);
  }

  Result<std::string> Edit(std::string_view editor, std::string_view text) {
    ScopedEnv tmpdir("TMPDIR", tmp_.string());
    Terminal terminal(null_, null_);
    return EditInEditor(terminal, editor, text);
  }

  std::filesystem::path work_;
  std::filesystem::path tmp_;
  int null_ = -1;
};

TEST_F(EditInEditorTest, GivesWhatWasSaved) {
  const struct {
    std::string_view editor, text;
    std::optional<std::string_view> saved;  // nullopt: fails with this message
    std::string_view message = {};
  } cases[] = {
      {"true", "kept\nas typed", "kept\nas typed"},
      {"printf 'new text\\n' >", "old", "new text"},
      {"printf 'blank line kept\\n\\n' >", "", "blank line kept\n"},
      {"printf 'no line break' >", "old", "no line break"},
      {"printf '%s+%s' 'an arg' other >", "", "an arg+other"},  // the setting's own arguments
      {"false", "old", std::nullopt, "the editor exited with status 1"},
      {"kill -9 $$; :", "old", std::nullopt, "the editor was ended by signal 9"},
      {"rm", "old", std::nullopt, "cannot read the edited text: No such file or directory"},
      {"/nonexistent/editor", "old", std::nullopt, "the editor exited with status 127"},
  };
  for (const auto& c : cases) {
    auto edited = Edit(c.editor, c.text);
    if (c.saved) {
      ASSERT_TRUE(edited) << c.editor << ": " << edited.error().message();
      EXPECT_EQ(*edited, *c.saved) << c.editor;
    } else {
      ASSERT_FALSE(edited) << c.editor;
      EXPECT_EQ(edited.error().message(), c.message) << c.editor;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(work_ / "hacked"));
  EXPECT_FALSE(std::filesystem::exists("hacked"));
}

TEST_F(EditInEditorTest, FileIsPrivateAndRemovedAfterwards) {
  const std::filesystem::path record = work_ / "record";
  // The editor records the file's and its directory's modes, what the file
  // held and its name; then it saves, or fails.
  // It leaves a backup beside the file, as some editors do.
  for (const std::string_view end : {"true", "exit 3"}) {
    const std::string editor = fmt::format(
        "f() {{ stat -c %a \"$1\" \"${{1%/*}}\" > '{0}'; cat \"$1\" >> '{0}'; "
        "printf '%s' \"$1\" > '{0}.path'; touch \"$1~\"; {1}; }}; f",
        record.string(), end);
    auto edited = Edit(editor, "typed so far");
    EXPECT_EQ(edited.has_value(), end == "true") << editor;
    EXPECT_EQ(ReadAll(record), "600\n700\ntyped so far");
    const std::filesystem::path file = ReadAll(record.string() + ".path");
    EXPECT_EQ(file.parent_path().parent_path(), tmp_);
    EXPECT_FALSE(std::filesystem::exists(file.parent_path())) << file;
  }
}

}  // namespace
}  // namespace vrn::prompt
