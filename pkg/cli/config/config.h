#pragma once

// The user's settings and per-host credentials, kept in one YAML file in the
// user's configuration directory. A Config lives for one command run: Load
// reads the file afresh, Set and the sign-in commands change the record in
// memory, and Save writes it back whole.

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/error/error.h"

namespace vrn::config {

// The credentials stored for one host.
struct HostConfig {
  std::string Token;         // API token, sent as a bearer credential
  std::string Organization;  // default organization for the host, possibly empty

  bool operator==(const HostConfig&) const = default;
};

// The host a command talks to and the credentials to use there.
struct ChosenHost {
  std::string name;
  HostConfig config;
};

// Entries of the file that this version does not read (a newer version's
// settings, a user's own), each kept as the text of a YAML mapping, empty
// when there are none, so that Save writes them back.
struct UnknownKeys {
  std::string top;  // beside the settings and hosts
  // Inside host entries, by normal host name (NormalizeHost): Save writes
  // them into the entry of every host in Hosts with that normal name, so an
  // entry that a sign-in replaces keeps them and a removed entry loses them.
  std::map<std::string, std::string> hosts;

  bool operator==(const UnknownKeys&) const = default;
};

struct Config {
  std::string Editor;
  std::string Browser;  // program that opens web pages
  std::string Pager;
  std::string Prompt;       // "enabled" or "disabled" when set through Set
  std::string HTTPTimeout;  // duration text, as typed
  std::string ActiveHost;   // host that commands use by default
  std::map<std::string, HostConfig> Hosts;  // by host name
  UnknownKeys unknown;

  bool operator==(const Config&) const = default;

  // Writes the whole record over the configuration file (see WriteFile in
  // files.h: the caller holds the Lock of lock.h). Comments are not kept.
  Status Save() const;

  // The text of one of ValidKeys(), empty when unset.
  Result<std::string> Get(std::string_view key) const;

  // Validates and stores one of ValidKeys() in memory; Save writes it.
  // On failure the record is unchanged.
  Status Set(std::string_view key, std::string_view value);

  // The HTTP time limit: HTTPTimeout when it is a valid duration, else 30
  // seconds. Zero or less means no limit.
  std::chrono::nanoseconds HTTPTimeoutDuration() const;

  // The host to talk to, from VARNU_HOST, VARNU_TOKEN, the active host and
  // the stored hosts, in that order of strength. The token is VARNU_TOKEN's,
  // else the stored entry's, else, for a stored entry with an empty token,
  // the system keyring's (see token.h); without a keyring it stays empty.
  // Fails on a keyring that exists but cannot be read, and on a VARNU_HOST
  // or chosen stored host that CheckHostName (host.h) refuses.
  Result<ChosenHost> DefaultHost() const;

  // The name of the host DefaultHost chooses, with its failures, but
  // without the token: the keyring is never asked. For commands that change
  // what is stored about the host and need no credential.
  Result<std::string> DefaultHostName() const;
};

// Reads the configuration file. A missing file gives an empty record and
// creates nothing. Host names come back normalised. Failures to parse name
// the file and, when known, the line and column.
Result<Config> Load();

// The user settings that Get and Set accept, in display order:
// editor, browser, pager, prompt, http_timeout.
const std::vector<std::string>& ValidKeys();

}  // namespace vrn::config
