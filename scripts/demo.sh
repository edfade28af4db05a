#!/usr/bin/env bash
# A short tour of vrn against the local platform (sandbox/), in a throw-away
# HOME so the user's own configuration is never touched. Every command is
# shown as it can be pasted into a shell, and what is shown is what runs.
set -euo pipefail
build=${1:-build}
bin=$(cd "$build" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/scripts/shell-quote.sh"
home=$(mktemp -d)
export HOME="$home" PATH="$bin:$PATH"
unset XDG_CONFIG_HOME VARNU_HOST VARNU_TOKEN

# Shown commands go to the demo's standard output also from inside $(...).
exec 3>&1
bold=()
if [[ -t 1 ]]; then bold=($'\033[1m' $'\033[0m'); fi
show() { printf '\n%s$ %s%s\n' "${bold[0]:-}" "$1" "${bold[1]:-}" >&3; }

# run [--stdin TEXT] COMMAND ARGS...: shows the command line, then runs it
# (with TEXT on its standard input, shown as `printf %s TEXT |`).
run() {
  if [[ $1 == --stdin ]]; then
    local input=$2
    shift 2
    show "printf %s $(shell_quote "$input") | $(shell_quote "$@")"
    printf %s "$input" | "$@"
  else
    show "$(shell_quote "$@")"
    "$@"
  fi
}

json() { node -e "const v=JSON.parse(require('fs').readFileSync(0,'utf8')); console.log($1)"; }

# The platform prints one JSON line with its address, CA file and tokens.
fifo="$home/platform"
mkfifo "$fifo"
node "$here/sandbox/server.js" --port 0 --seed demo >"$fifo" &
platform=$!
trap 'kill "$platform" 2>/dev/null; wait "$platform" || true; rm -rf "$home"' EXIT
read -r line <"$fifo"
host=$(json v.host <<<"$line")
echo "The local platform runs at $host with the demo data."

run vrn --help
run vrn version
run export SSL_CERT_FILE="$(json v.caFile <<<"$line")"
# The demo's HOME is thrown away at the end: so is the token, which stays
# in its configuration file rather than in the user's keyring.
run --stdin "$(json v.tokens.full <<<"$line")" vrn auth login --hostname "$host" --with-token --insecure-storage
run vrn auth status
run vrn config set http_timeout 1m30s
run vrn config list

org=$(run vrn api '{ viewer { organization { id } } }' --jq .data.viewer.organization.id)
echo "$org"
run vrn framework list --org "$org"
id=$(run vrn framework create --org "$org" --name "PCI DSS 4.0" --description "Payment card industry" -o json --jq .id)
echo "$id"
run vrn framework update "$id" --description ""
run vrn framework view "$id"
run vrn api 'mutation($input: DeleteFrameworkInput!) { deleteFramework(input: $input) { deletedFrameworkId } }' \
  -f input="{\"frameworkId\":\"$id\"}"
run vrn framework list --org "$org" -L 2 --output json

run vrn risk list --org "$org" --order-by INHERENT_RISK_SCORE -L 5
risk=$(run vrn risk create --org "$org" --name "Laptop theft" --category Physical --treatment MITIGATED \
  --inherent-likelihood 3 --inherent-impact 4 --residual-likelihood 1 --residual-impact 4 -o json --jq .id)
echo "$risk"
run vrn risk view "$risk"
run vrn audit-log list --org "$org" -L 3

run varnuctl md-to-prosemirror --content 'All laptops are **encrypted**.'
