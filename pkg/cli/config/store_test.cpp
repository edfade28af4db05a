#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "pkg/cli/config/config.h"
#include "pkg/cli/config/files.h"
#include "pkg/cli/config/paths.h"
#include "pkg/cli/config/test_env.h"

namespace vrn::config {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info;
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

using StoreTest = ConfigDirTest;

TEST_F(StoreTest, MissingFileLoadsEmptyAndCreatesNothing) {
  auto config = Load();
  ASSERT_TRUE(config.has_value()) << config.error().message();
  EXPECT_EQ(*config, Config{});
  EXPECT_EQ(config->HTTPTimeoutDuration(), std::chrono::seconds(30));
  EXPECT_EQ(config->DefaultHost().error().message(), "not logged in; run 'vrn auth login' first");
  EXPECT_FALSE(fs::exists(dir_.parent_path()));
}

TEST_F(StoreTest, SaveWritesTheDocumentedLayout) {
  Config config;
  config.Editor = "vim";
  config.Prompt = "disabled";
  config.HTTPTimeout = "1m30s";
  config.ActiveHost = "b.example";
  config.Hosts["b.example"] = {"tok-b", ""};
  config.Hosts["a.example"] = {"tok-a", "org-a"};
  ASSERT_TRUE(config.Save().has_value());
  EXPECT_EQ(ReadAll(file_),
            "editor: vim\n"
            "prompt: disabled\n"
            "http_timeout: 1m30s\n"
            "active_host: b.example\n"
            "hosts:\n"
            "    a.example:\n"
            "        token: tok-a\n"
            "        organization: org-a\n"
            "    b.example:\n"
            "        token: tok-b\n"
            "        organization: \"\"\n");
  EXPECT_EQ(Load().value(), config);

  ASSERT_TRUE(Config{}.Save().has_value());
  EXPECT_EQ(ReadAll(file_), "hosts: {}\n");
  EXPECT_EQ(Load().value(), Config{});
}

TEST_F(StoreTest, OddTextsSurviveSaveAndLoad) {
  const std::vector<std::string> texts = {
      "a: b", " leading", "trailing ", "#hash", "a #b", "\"quoted\"", "'single'", "it's",
      "true", "False", "yes", "no", "on", "OFF", "y", "null", "~", "Null", "123", "0", "-7",
      "1.5", "1e3", "0x1F", "0o17", "1_000", "1:30", ".inf", "-.inf", ".nan", "2024-01-31",
      "2024-01-31T10:00:00Z", "-", "- item", "? q", "[list]", "{map}", "*alias", "&anchor",
      "!tag", "%directive", "|", ">", "@at", "`tick", "x\ny", "trailing\n", "tab\there",
      "\x01control", "\u65e5\u672c\u8a9e \u2713", "caf\u00e9", "\u00a0nbsp", "back\\slash",
      "---", "...", "<<", "=", "a,b", "30s",
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(text);
    Config config;
    config.Editor = config.Browser = config.Pager = config.Prompt = config.HTTPTimeout = text;
    config.ActiveHost = text;
    config.Hosts[text] = {text, text};
    config.Hosts["plain.example"] = {"", ""};
    ASSERT_TRUE(config.Save().has_value());
    auto loaded = Load();
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message() << "\n" << ReadAll(file_);
    EXPECT_EQ(*loaded, config) << ReadAll(file_);
  }
}

TEST_F(StoreTest, LoadKeepsUnknownKeysAsideAndSaveWritesThemBack) {
  WriteAll(file_,
           "# written by hand\n"
           "editor: nano\n"
           "color: always\n"
           "aliases:\n"
           "    co: checkout\n"
           "prompt: true\n"
           "http_timeout: 30\n"
           "hosts:\n"
           "    example.com:\n"
           "        token: abc\n"
           "        user: someone\n"
           "        organization: org-1\n");
  auto config = Load();
  ASSERT_TRUE(config.has_value()) << config.error().message();
  Config want;
  want.Editor = "nano";
  want.Prompt = "true";
  want.HTTPTimeout = "30";
  want.Hosts["example.com"] = {"abc", "org-1"};
  want.unknown = config->unknown;
  EXPECT_EQ(*config, want);

  // Comments are not kept; the unknown keys follow those of their mapping.
  ASSERT_TRUE(config->Save().has_value());
  EXPECT_EQ(ReadAll(file_),
            "editor: nano\n"
            "prompt: \"true\"\n"
            "http_timeout: \"30\"\n"
            "hosts:\n"
            "    example.com:\n"
            "        token: abc\n"
            "        organization: org-1\n"
            "        user: someone\n"
            "color: always\n"
            "aliases:\n"
            "    co: checkout\n");
}

// Whatever YAML a newer version or the user put under a key vrn does not
// know reads the same after a save: types of scalars, tags, nesting.
TEST_F(StoreTest, UnknownValuesOfAnyKindSurviveASave) {
  struct Case {
    std::string name, text, saved;
  };
  const std::vector<Case> cases = {
      {"scalars",
       "quoted: \"123\"\nplain: 123\nbool: yes\nqbool: 'yes'\nempty:\ntilde: ~\n"
       "qnull: \"null\"\ntext: a b\nlit: |\n  one\n  two\n",
       "hosts: {}\nquoted: \"123\"\nplain: 123\nbool: yes\nqbool: \"yes\"\nempty: ~\ntilde: ~\n"
       "qnull: \"null\"\ntext: a b\nlit: \"one\\ntwo\\n\"\n"},
      {"tags", "s: !!str 5\nlocal: !thing x\nset: !!set {a, b}\n",
       "hosts: {}\ns:  !!str \"5\"\nlocal: !<!thing> x\nset: !!set {a: ~, b: ~}\n"},
      {"collections",
       "flow: {a: 1, b: [x, 'y']}\nblock:\n  - one\n  - k: v\nnone: {}\nnil: []\n"
       "? [k1, k2]\n: complex\n",
       "hosts: {}\nflow: {a: 1, b: [x, \"y\"]}\nblock:\n    -   one\n    -   k:  v\nnone: {}\n"
       "nil: []\n[k1, k2]: complex\n"},
      {"aliases resolved", "base: &b {x: 1}\nother: *b\n",
       "hosts: {}\nbase: {x: 1}\nother: {x: 1}\n"},
      {"in host entries",
       "hosts:\n  a.example:\n    user: alice\n    token: t\n    extra: {n: [1, 2]}\n"
       "  b.example:\n    token: u\n",
       "hosts:\n    a.example:\n        token: t\n        organization: \"\"\n        user: alice\n"
       "        extra: {n: [1, 2]}\n"
       "    b.example:\n        token: u\n        organization: \"\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(file_, c.text);
    auto config = Load();
    ASSERT_TRUE(config.has_value()) << config.error().message();
    ASSERT_TRUE(config->Save().has_value());
    EXPECT_EQ(ReadAll(file_), c.saved);
    // What was written reads back as the same record.
    auto again = Load();
    ASSERT_TRUE(again.has_value()) << again.error().message();
    EXPECT_EQ(*again, *config);
  }
}

// A sign-in replaces the entry of its host (and other spellings of it), a
// sign-out removes one: the unknown keys of a host stay with the host.
TEST_F(StoreTest, UnknownKeysOfAHostFollowTheHost) {
  WriteAll(file_,
           "hosts:\n"
           "    a.example:\n        token: ta\n        user: alice\n"
           "    b.example:\n        token: tb\n        user: bob\n");
  auto config = Load();
  ASSERT_TRUE(config.has_value()) << config.error().message();
  config->Hosts.erase("a.example");
  config->Hosts["https://a.example/"] = {.Token = "new", .Organization = ""};
  config->Hosts.erase("b.example");
  ASSERT_TRUE(config->Save().has_value());
  EXPECT_EQ(ReadAll(file_),
            "hosts:\n"
            "    https://a.example/:\n        token: new\n        organization: \"\"\n"
            "        user: alice\n");
  auto loaded = Load();
  ASSERT_TRUE(loaded.has_value()) << loaded.error().message();
  ASSERT_TRUE(loaded->Save().has_value());
  EXPECT_EQ(ReadAll(file_),
            "hosts:\n"
            "    a.example:\n        token: new\n        organization: \"\"\n"
            "        user: alice\n");

  // Of two spellings of a host, the typed (newer) entry wins with its own
  // unknown keys, or none.
  struct Case {
    std::string text, saved;
  };
  const std::vector<Case> cases = {
      {"hosts:\n  a.example: {token: old, user: alice}\n  https://a.example/: {token: new}\n",
       "hosts:\n    a.example:\n        token: new\n        organization: \"\"\n"},
      {"hosts:\n  a.example: {token: old}\n  https://a.example/: {token: new, user: alice}\n",
       "hosts:\n    a.example:\n        token: new\n        organization: \"\"\n"
       "        user: alice\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteAll(file_, c.text);
    auto config = Load();
    ASSERT_TRUE(config.has_value()) << config.error().message();
    ASSERT_TRUE(config->Save().has_value());
    EXPECT_EQ(ReadAll(file_), c.saved);
  }
}

// The reader resolves aliases: a loop, or aliases of aliases, would make an
// endless or enormous file.
TEST_F(StoreTest, LoadRefusesUnknownValuesThatAliasesBlowUp) {
  std::string laughs = "a0: &a0 [x, x, x, x, x, x, x, x, x, x]\n";
  for (int i = 1; i <= 4; ++i) {
    laughs += fmt::format("a{}: &a{} [", i, i);
    for (int j = 0; j < 10; ++j) laughs += fmt::format("{}*a{}", j ? ", " : "", i - 1);
    laughs += "]\n";
  }
  struct Case {
    std::string text, where;
  };
  const std::vector<Case> cases = {
      {"hosts: {}\nloop: &l [*l]\n", "line 2, column 1"},
      {"hosts:\n  h.example:\n    loop: &l {k: *l}\n", "line 3, column 5"},
      {laughs, "line 5, column 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteAll(file_, c.text);
    auto config = Load();
    ASSERT_FALSE(config.has_value());
    EXPECT_EQ(config.error().message(),
              "cannot parse config file: " + file_.string() + ": " + c.where +
                  ": value nested too deeply or repeated too often through aliases");
  }
}

TEST_F(StoreTest, LoadAcceptsEmptyDocumentsAndEmptyValues) {
  struct Case {
    std::string text;
    Config want;
  };
  Config empty_host;
  empty_host.Hosts["example.com"] = {};
  Config empty_host_and_sibling;
  empty_host_and_sibling.Hosts["a.example"] = {};
  empty_host_and_sibling.Hosts["b.example"] = {"t", ""};
  const std::vector<Case> cases = {
      {"", {}},
      {"# only a comment\n", {}},
      {"editor:\nbrowser: ~\nhosts:\n", {}},
      {"hosts: {}\n", {}},
      {"hosts:\n    example.com:\n", empty_host},
      {"hosts:\n    example.com: ~\n", empty_host},
      {"hosts:\n    example.com:\n        token:\n        organization:\n", empty_host},
      {"hosts:\n    a.example:\n    b.example:\n        token: t\n", empty_host_and_sibling},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteAll(file_, c.text);
    auto config = Load();
    ASSERT_TRUE(config.has_value()) << config.error().message();
    EXPECT_EQ(*config, c.want);
  }
}

// Every failure to parse names the file, then the place in it: values of
// the wrong kind, and YAML that does not parse.
TEST_F(StoreTest, LoadNamesTheFileAndThePlaceOfEveryParseFailure) {
  struct Case {
    std::string text, message;
  };
  const std::vector<Case> cases = {
      // The wrong kind.
      {"editor: [vim, nano]\n", "line 1, column 9: editor must be a text, not a list"},
      {"hosts: {}\npager:\n    cmd: less\n",
       "line 3, column 5: pager must be a text, not a mapping"},
      {"hosts:\n    - example.com\n", "line 2, column 5: hosts must be a mapping, not a list"},
      {"hosts: example.com\n", "line 1, column 8: hosts must be a mapping, not a text"},
      {"hosts:\n    example.com: abc\n",
       "line 2, column 18: hosts.example.com must be a mapping, not a text"},
      {"hosts:\n    example.com:\n        token: [a]\n",
       "line 3, column 16: hosts.example.com.token must be a text, not a list"},
      {"- editor\n", "line 1, column 1: the configuration must be a mapping, not a list"},
      {"just text\n", "line 1, column 1: the configuration must be a mapping, not a text"},
      {"hosts:\n    \"a\\e]0;x\\a\": 5\n",
       "line 2, column 18: hosts.a^[]0;x^G must be a mapping, not a text"},
      // Broken YAML.
      {"editor: [vim\n", "line 2, column 1: end of sequence flow not found"},
      {"editor: vim\nhosts: {}\npager: a: b\n", "line 3, column 9: illegal map value"},
      {"hosts:\n  a: 1\n b: 2\n", "line 3, column 2: end of map not found"},
      {"editor: \"\\\x1b\"\n", "line 1, column 12: unknown escape character: ^["},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteAll(file_, c.text);
    auto config = Load();
    ASSERT_FALSE(config.has_value());
    EXPECT_EQ(config.error().message(),
              "cannot parse config file: " + file_.string() + ": " + c.message);
  }
}

TEST_F(StoreTest, LoadReportsUnreadableFile) {
  fs::create_directories(file_);
  auto config = Load();
  ASSERT_FALSE(config.has_value());
  EXPECT_EQ(config.error().message(),
            "cannot read config file: read " + file_.string() + ": is a directory");
}

TEST_F(StoreTest, LoadNormalisesHostNames) {
  WriteAll(file_,
           "active_host: https://c.example/\n"
           "hosts:\n"
           "    https://user@Example.com:8443/path?q#f:\n"
           "        token: t1\n"
           "        organization: o1\n"
           "    b.example//:\n"
           "        token: t2\n"
           "        organization: \"\"\n"
           "    c.example:\n"
           "        token: t3\n"
           "        organization: \"\"\n"
           "    C.example:\n"
           "        token: t4\n"
           "        organization: \"\"\n");
  auto config = Load();
  ASSERT_TRUE(config.has_value()) << config.error().message();
  EXPECT_EQ(config->ActiveHost, "c.example");
  const std::map<std::string, HostConfig> want = {
      {"Example.com:8443", {"t1", "o1"}},
      {"b.example", {"t2", ""}},
      {"c.example", {"t3", ""}},
      {"C.example", {"t4", ""}},
  };
  EXPECT_EQ(config->Hosts, want);
}

// A sign-in stores the host as typed; when that duplicates a stored host,
// the typed (newer) entry is the one kept, whichever sorts first.
TEST_F(StoreTest, TypedHostWinsOverTheStoredHostItDuplicates) {
  for (const std::string host : {"example.com", "zeta.example"}) {
    SCOPED_TRACE(host);
    Config config;
    config.Hosts[host] = {"old-token", "old-org"};
    config.Hosts["https://" + host + "/"] = {"new-token", ""};
    config.ActiveHost = "https://" + host + "/";
    ASSERT_TRUE(config.Save().has_value());
    auto loaded = Load();
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message();
    EXPECT_EQ(loaded->ActiveHost, host);
    const std::map<std::string, HostConfig> want = {{host, {"new-token", ""}}};
    EXPECT_EQ(loaded->Hosts, want);
  }
}

TEST_F(StoreTest, SaveCreatesOwnerOnlyDirectoryAndFile) {
  ASSERT_TRUE(Config{}.Save().has_value());
  EXPECT_EQ(ModeOf(dir_.parent_path()), 0700u);
  EXPECT_EQ(ModeOf(dir_), 0700u);
  EXPECT_EQ(ModeOf(file_), 0600u);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"config.yaml"});
}

TEST_F(StoreTest, SaveOverAWiderFileLeavesItOwnerOnly) {
  fs::create_directories(dir_);
  chmod(dir_.c_str(), 0755);
  WriteAll(file_, "editor: old\nhosts: {}\n");
  chmod(file_.c_str(), 0644);
  Config config;
  config.Editor = "new";
  ASSERT_TRUE(config.Save().has_value());
  EXPECT_EQ(ReadAll(file_), "editor: new\nhosts: {}\n");
  EXPECT_EQ(ModeOf(file_), 0600u);
  EXPECT_EQ(ModeOf(dir_), 0755u) << "an existing directory keeps its mode";
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"config.yaml"});
}

TEST_F(StoreTest, SaveThroughASymbolicLinkReplacesTheTarget) {
  const fs::path target = home_ / "dotfiles" / "vrn.yaml";
  struct Case {
    std::string name;
    std::vector<std::pair<fs::path, fs::path>> links;  // link -> what it points to
    bool target_exists;
  };
  const std::vector<Case> cases = {
      {"relative", {{file_, fs::relative(target, dir_)}}, true},
      {"absolute", {{file_, target}}, true},
      {"chain",
       {{file_, fs::relative(home_ / "links" / "one", dir_)},
        {home_ / "links" / "one", "two"},
        {home_ / "links" / "two", "../dotfiles/vrn.yaml"}},
       true},
      {"dangling", {{file_, fs::relative(target, dir_)}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home_);
    fs::create_directories(target.parent_path());
    fs::create_directories(dir_);
    if (c.target_exists) {
      WriteAll(target, "editor: old\nhosts: {}\n");
      chmod(target.c_str(), 0644);
    }
    for (const auto& [link, to] : c.links) {
      fs::create_directories(link.parent_path());
      fs::create_symlink(to, link);
    }

    Config config;
    config.Editor = "new";
    auto saved = config.Save();
    ASSERT_TRUE(saved.has_value()) << saved.error().message();
    for (const auto& [link, to] : c.links) {
      EXPECT_TRUE(fs::is_symlink(link)) << link;
      EXPECT_EQ(fs::read_symlink(link), to);
    }
    EXPECT_EQ(ReadAll(target), "editor: new\nhosts: {}\n");
    EXPECT_EQ(ModeOf(target), 0600u);
    EXPECT_EQ(Entries(target.parent_path()), std::vector<std::string>{"vrn.yaml"});
    EXPECT_EQ(Load().value().Editor, "new");
  }
}

// Makes a special file of the given type at path: false when this process
// may not (a character device needs privileges).
bool MakeSpecialFile(const fs::path& path, mode_t type) {
  if (type == S_IFIFO) return mkfifo(path.c_str(), 0600) == 0;
  // The null device under a private name: writing to it is harmless, and
  // replacing it would harm nothing else.
  if (type == S_IFCHR) return mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return bound;
}

mode_t TypeOf(const fs::path& path) {
  struct stat info;
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & S_IFMT;
}

// "config.yaml -> /dev/null" and a link to a pipe are idioms: such a file
// is written through, never replaced.
TEST_F(StoreTest, SaveThroughALinkToASpecialFileWritesInPlace) {
  const fs::path target = home_ / "special" / "node";
  struct Case {
    std::string name;
    mode_t type;
    bool reader;        // a pipe that someone reads
    std::string error;  // after the target's path; empty when the save succeeds
  };
  const std::vector<Case> cases = {
      {"pipe with a reader", S_IFIFO, true, ""},
      {"pipe without a reader", S_IFIFO, false, ": no such device or address"},
      {"character device", S_IFCHR, false, ""},
      {"socket", S_IFSOCK, false, ": not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home_);
    fs::create_directories(target.parent_path());
    fs::create_directories(dir_);
    if (!MakeSpecialFile(target, c.type)) {
      std::cerr << "skipped, cannot make the file: " << c.name << "\n";
      continue;
    }
    fs::create_symlink(target, file_);
    int reader = c.reader ? open(target.c_str(), O_RDONLY | O_NONBLOCK) : -1;

    Config config;
    config.Editor = "vim";
    auto saved = config.Save();
    if (c.error.empty()) {
      EXPECT_TRUE(saved.has_value()) << saved.error().message();
    } else {
      ASSERT_FALSE(saved.has_value());
      EXPECT_EQ(saved.error().message(),
                "cannot write config file: open " + target.string() + c.error);
    }
    if (reader >= 0) {
      char buffer[256];
      ssize_t got = read(reader, buffer, sizeof buffer);
      close(reader);
      EXPECT_EQ(std::string(buffer, got > 0 ? got : 0), "editor: vim\nhosts: {}\n");
    }
    EXPECT_EQ(TypeOf(target), c.type);
    EXPECT_EQ(TypeOf(file_), S_IFLNK);
    EXPECT_EQ(Entries(target.parent_path()), std::vector<std::string>{"node"});
  }
}

// A pipe that nobody writes to, as config.yaml or behind it, reads as an
// empty file instead of waiting for a writer.
TEST_F(StoreTest, LoadReadsAPipeWithoutAWriterAsEmpty) {
  for (bool link : {false, true}) {
    SCOPED_TRACE(link ? "link" : "pipe");
    fs::remove_all(home_);
    fs::create_directories(dir_);
    const fs::path pipe = link ? home_ / "pipe" : file_;
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    if (link) fs::create_symlink(pipe, file_);
    auto config = Load();
    ASSERT_TRUE(config.has_value()) << config.error().message();
    EXPECT_EQ(*config, Config{});
  }
}

// Saves run under the lock: a temporary file of the store's pattern found
// by a save was left by one that was killed.
TEST_F(StoreTest, SaveRemovesTemporaryFilesOfKilledSaves) {
  const std::vector<std::string> stale = {".config.yaml.tmp-Ab12Cd", ".config.yaml.tmp-zzzzzz"};
  const std::vector<std::string> kept = {
      ".config.yaml.tmp-Ab12C", ".config.yaml.tmp-Ab12Cde", ".config.yaml.tmp-Ab.2Cd",
      "config.yaml.tmp-Ab12Cd", ".other.yaml.tmp-Ab12Cd", ".config.yaml.tmp-Ab12Cd.bak",
      "config.yaml.lock",
  };
  for (const auto& name : stale) WriteAll(dir_ / name, "token: old");
  for (const auto& name : kept) WriteAll(dir_ / name, "mine");
  ASSERT_TRUE(Config{}.Save().has_value());
  std::vector<std::string> want = kept;
  want.push_back("config.yaml");
  std::sort(want.begin(), want.end());
  EXPECT_EQ(Entries(dir_), want);

  // Through a link, the temporary files are those beside the target.
  const fs::path target = home_ / "dotfiles" / "vrn.yaml";
  WriteAll(target.parent_path() / ".vrn.yaml.tmp-Ab12Cd", "token: old");
  fs::remove(file_);
  fs::create_symlink(target, file_);
  ASSERT_TRUE(Config{}.Save().has_value());
  EXPECT_EQ(Entries(target.parent_path()), std::vector<std::string>{"vrn.yaml"});
}

// A save killed at any point leaves the old contents or the new ones whole.
// The child process is killed at the one point where both files exist:
// after the new contents are on disk, before the rename.
TEST_F(StoreTest, ASaveKilledBeforeItsRenameLeavesTheOldFileWhole) {
  Config old_config;
  old_config.Editor = "old";
  ASSERT_TRUE(old_config.Save().has_value());
  const std::string old_text = ReadAll(file_);

  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    config::SetBeforeRenameForTests([](const std::string&) { raise(SIGKILL); });
    Config next;
    next.Editor = "new";
    (void)next.Save();
    _exit(0);  // not reached: the seam kills the process before the rename
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save did not reach its rename";
  EXPECT_EQ(ReadAll(file_), old_text);
  auto entries = Entries(dir_);
  ASSERT_EQ(entries.size(), 2u) << "the new contents wait in a temporary file beside the old";
  EXPECT_EQ(entries[0].rfind(".config.yaml.tmp-", 0), 0u) << entries[0];
  EXPECT_NE(ReadAll(dir_ / entries[0]).find("editor: new\n"), std::string::npos);

  // The other side of the seam: the next save renames, and removes what
  // the killed one left.
  static bool reached = false;
  config::SetBeforeRenameForTests([](const std::string& temporary) {
    reached = true;
    ASSERT_TRUE(fs::exists(temporary));
  });
  Config next;
  next.Editor = "new";
  ASSERT_TRUE(next.Save().has_value());
  config::SetBeforeRenameForTests(nullptr);
  EXPECT_TRUE(reached);
  EXPECT_NE(ReadAll(file_).find("editor: new\n"), std::string::npos) << ReadAll(file_);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"config.yaml"});
}

TEST_F(StoreTest, SaveReportsFailures) {
  // The configuration directory's place is taken by a file.
  WriteAll(dir_, "");
  auto saved = Config{}.Save();
  ASSERT_FALSE(saved.has_value());
  EXPECT_EQ(saved.error().message(),
            "cannot create config directory: mkdir " + dir_.string() + ": not a directory");

  // The file's place is taken by a directory.
  fs::remove(dir_);
  fs::create_directories(file_);
  saved = Config{}.Save();
  ASSERT_FALSE(saved.has_value());
  EXPECT_EQ(saved.error().message(),
            "cannot write config file: rename " + file_.string() + ": is a directory");
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"config.yaml"}) << "temporary file left";
}

// A save that cannot finish writing (here the file size limit stops it,
// as a full disk would) leaves the old file whole and no temporary file.
TEST_F(StoreTest, InterruptedSaveLeavesTheOldFile) {
  const std::string old_text = "editor: old\nhosts: {}\n";
  WriteAll(file_, old_text);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {8, 8};
    setrlimit(RLIMIT_FSIZE, &limit);
    Config config;
    config.Editor = std::string(4096, 'x');
    auto saved = config.Save();
    const std::string want =
        "cannot write config file: write " + file_.string() + ": file too large";
    _exit(!saved.has_value() && saved.error().message() == want ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail as expected";
  EXPECT_EQ(ReadAll(file_), old_text);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"config.yaml"});
}

#ifndef __APPLE__
TEST_F(StoreTest, ConfigPathFollowsXdgConfigHomeThenHome) {
  struct Case {
    std::optional<std::string> xdg, home;
    std::string want;  // the path, or the error
    bool ok;
  };
  const std::vector<Case> cases = {
      {"/xdg/dir", "/home/u", "/xdg/dir/vrn/config.yaml", true},
      {"/xdg/dir", std::nullopt, "/xdg/dir/vrn/config.yaml", true},
      {std::nullopt, "/home/u", "/home/u/.config/vrn/config.yaml", true},
      {"", "/home/u", "/home/u/.config/vrn/config.yaml", true},
      {"relative/dir", "/home/u", "/home/u/.config/vrn/config.yaml", true},
      {std::nullopt, std::nullopt, "neither $XDG_CONFIG_HOME nor $HOME are defined", false},
      {"", "", "neither $XDG_CONFIG_HOME nor $HOME are defined", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdg.value_or("(unset)") + " " + c.home.value_or("(unset)"));
    ScopedEnv env;
    env.Set("XDG_CONFIG_HOME", c.xdg);
    env.Set("HOME", c.home);
    auto path = ConfigPath();
    ASSERT_EQ(path.has_value(), c.ok);
    EXPECT_EQ(c.ok ? *path : path.error().message(), c.want);
  }
}

TEST_F(StoreTest, UnknownConfigDirectoryFailsLoadAndSave) {
  env_.Set("HOME", std::nullopt);
  const std::string want =
      "cannot determine config directory: neither $XDG_CONFIG_HOME nor $HOME are defined";
  EXPECT_EQ(Load().error().message(), want);
  EXPECT_EQ(Config{}.Save().error().message(), want);
}
#else
TEST_F(StoreTest, ConfigPathIsInApplicationSupport) {
  EXPECT_EQ(ConfigPath().value(), home_.string() + "/Library/Application Support/vrn/config.yaml");
  env_.Set("HOME", "");
  EXPECT_EQ(Load().error().message(), "cannot determine config directory: $HOME is not defined");
}
#endif

}  // namespace
}  // namespace vrn::config
