#!/usr/bin/env bash
# The local platform (sandbox/) with the demo data, for trying vrn by hand: it
# prints the lines that point another shell's vrn at it, and serves until
# Ctrl+C (or SIGTERM), then stops it and exits with status 0.
#
#   scripts/platform.sh [BUILD]     PORT=N picks the port (0: any free one)
#
# Without PORT it listens on 8443, so that the printed lines stay the same
# from one run to the next (the certificate and the tokens are the
# platform's cached and fixed ones), or on a free port when 8443 is taken.
set -euo pipefail
build=${1:-build}
bin=$(cd "$build" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/scripts/shell-quote.sh"
default_port=8443

tmp=$(mktemp -d)
platform=
stop() {
  if [[ -n $platform ]]; then
    kill -TERM "$platform" 2>/dev/null || true
    wait "$platform" || true
  fi
  rm -rf "$tmp"
}
trap stop EXIT
trap 'exit 0' INT TERM

# Starts the platform on port $1. Once it listens, sets `platform` to its
# process and `line` to the JSON line it prints; when it cannot start, its
# error is in $tmp/error.
start() {
  mkfifo "$tmp/out"
  node "$here/sandbox/server.js" --port "$1" --seed demo >"$tmp/out" 2>"$tmp/error" &
  platform=$!
  local listening=0
  read -r line <"$tmp/out" && listening=1
  rm "$tmp/out"
  if ((!listening)); then
    wait "$platform" || true
    platform=
    return 1
  fi
}

if ! start "${PORT:-$default_port}"; then
  if [[ -z ${PORT:-} ]] && grep -q EADDRINUSE "$tmp/error"; then
    echo "Port $default_port is taken; using a free one (PORT=N picks one)."
    start 0 || { cat "$tmp/error" >&2; exit 1; }
  else
    cat "$tmp/error" >&2
    exit 1
  fi
fi

# The host, the CA file, the full-access token, and the demo organization
# from the control API, one a line.
info=$(node -e '
  const { send } = require(process.argv[1]);
  const platform = JSON.parse(process.argv[2]);
  const ca = require("fs").readFileSync(platform.caFile);
  send(platform.url, { method: "GET", path: "/__control/state", ca }).then(({ json }) => {
    console.log([platform.host, platform.caFile, platform.tokens.full, json.fixtures.organizationId].join("\n"));
  });' "$here/sandbox/client.js" "$line")
{ read -r host; read -r ca_file; read -r token; read -r org; } <<<"$info"

cat <<EOF
The local platform runs at $host with the demo data.
To try vrn against it, paste these lines into another shell:

  export PATH=$(shell_quote "$bin"):\$PATH
  export $(shell_quote "SSL_CERT_FILE=$ca_file")
  printf %s $(shell_quote "$token") | $(shell_quote vrn auth login --hostname "$host" --org "$org" --with-token)
  vrn risk list

Press Ctrl+C here to stop it.
EOF

# Serves until a signal ends the script, whose trap stops the platform; a
# platform that ends on its own is a failure.
status=0
wait "$platform" || status=$?
platform=
echo "The local platform stopped unexpectedly (status $status)." >&2
cat "$tmp/error" >&2
exit 1
