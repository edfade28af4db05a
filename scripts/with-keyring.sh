#!/usr/bin/env bash
# with-keyring.sh COMMAND [ARG...]
#
# Runs COMMAND against a Secret Service of its own: a private session bus
# and a gnome-keyring daemon whose login keyring is created, unlocked, in a
# temporary home. The user's own bus and keyring are never touched, and
# nothing waits for a password or a prompt, so it runs headless, as root and
# without standard input (CI). Exits with COMMAND's status; the bus and the
# daemon end with it.
set -euo pipefail

if (($# == 0)); then
  echo "usage: with-keyring.sh COMMAND [ARG...]" >&2
  exit 2
fi
for tool in dbus-run-session dbus-send gnome-keyring-daemon; do
  if ! command -v "$tool" >/dev/null; then
    echo "with-keyring.sh: $tool is missing; run scripts/setup.sh" >&2
    exit 1
  fi
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vrn-keyring-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -m 0700 "$scratch/home" "$scratch/data" "$scratch/config" "$scratch/run"

# The keyring files go under XDG_DATA_HOME and the daemon's control socket
# under XDG_RUNTIME_DIR; HOME is moved too so that nothing of the user's is
# read or written.
export HOME="$scratch/home"
export XDG_DATA_HOME="$scratch/data"
export XDG_CONFIG_HOME="$scratch/config"
export XDG_RUNTIME_DIR="$scratch/run"
unset DBUS_SESSION_BUS_ADDRESS GNOME_KEYRING_CONTROL DISPLAY WAYLAND_DISPLAY
# Tells the keyring tests that the store they write to is a throwaway one.
export VRN_TEST_KEYRING=1

# Inside the private bus. The daemon runs in the foreground so that its
# process is ours to stop: one that forks can outlive the bus. Its output
# goes to a file, never to the caller's pipes, which a test runner would
# otherwise wait on.
dbus-run-session -- bash -c '
  set -uo pipefail
  log="$XDG_RUNTIME_DIR/keyring.log"
  fail() {
    echo "with-keyring.sh: $1" >&2
    cat "$log" >&2
    exit 1
  }
  printf "%s" test-password |
    gnome-keyring-daemon --foreground --unlock --components=secrets >"$log" 2>&1 &
  daemon=$!
  trap "kill $daemon 2>/dev/null; wait $daemon 2>/dev/null" EXIT

  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/keyring/control" ] && break
    kill -0 "$daemon" 2>/dev/null || fail "gnome-keyring-daemon exited"
    sleep 0.1
  done
  # Makes sure the secrets component is on the bus before COMMAND asks.
  gnome-keyring-daemon --start --components=secrets >>"$log" 2>&1 ||
    fail "gnome-keyring-daemon --start failed"
  dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets | grep -q true ||
    fail "the Secret Service is not on the bus"

  "$@"
' with-keyring "$@"
