#!/usr/bin/env bash
# A short tour of vrn against the local platform (sandbox/), in a throw-away
# HOME so the user's own configuration is never touched.
set -euo pipefail
build=${1:-build}
vrn="$(cd "$build" && pwd)/vrn"
here=$(cd "$(dirname "$0")/.." && pwd)
home=$(mktemp -d)
export HOME="$home"
unset XDG_CONFIG_HOME VARNU_HOST VARNU_TOKEN

step() { printf '\n\033[1m$ %s\033[0m\n' "$*"; }
json() { node -e "const v=JSON.parse(require('fs').readFileSync(0,'utf8')); console.log($1)"; }

# The platform prints one JSON line with its address, CA file and tokens.
fifo="$home/platform"
mkfifo "$fifo"
node "$here/sandbox/server.js" --port 0 --seed demo >"$fifo" &
platform=$!
trap 'kill $platform 2>/dev/null; rm -rf "$home"' EXIT
read -r line <"$fifo"
export VARNU_HOST=$(json v.host <<<"$line")
export VARNU_TOKEN=$(json v.tokens.full <<<"$line")
export SSL_CERT_FILE=$(json v.caFile <<<"$line")
echo "Local platform at https://$VARNU_HOST (VARNU_HOST and VARNU_TOKEN point vrn at it)"

step vrn --help
"$vrn" --help
step vrn version
"$vrn" version
step vrn config set http_timeout 1m30s
"$vrn" config set http_timeout 1m30s
step vrn config list
"$vrn" config list

step "vrn api '{ viewer { email organization { id name } } }'"
"$vrn" api '{ viewer { email organization { id name } } }'
org=$("$vrn" api '{ viewer { organization { id } } }' --jq .data.viewer.organization.id)

step vrn framework list --org "$org"
"$vrn" framework list --org "$org"
step vrn framework create --org "$org" --name "PCI DSS 4.0" --description "Payment card industry" -o json --jq .id
id=$("$vrn" framework create --org "$org" --name "PCI DSS 4.0" --description "Payment card industry" -o json --jq .id)
echo "$id"
step vrn framework update "$id" --description '""'
"$vrn" framework update "$id" --description ""
step vrn framework view "$id"
"$vrn" framework view "$id"
step "vrn api 'mutation(\$input: DeleteFrameworkInput!) { deleteFramework(input: \$input) { deletedFrameworkId } }' -f input='{\"frameworkId\":\"$id\"}'"
"$vrn" api 'mutation($input: DeleteFrameworkInput!) { deleteFramework(input: $input) { deletedFrameworkId } }' \
  -f input="{\"frameworkId\":\"$id\"}"
step vrn framework list --org "$org" -L 2 --output json
"$vrn" framework list --org "$org" -L 2 --output json

step vrn risk list --org "$org" --order-by INHERENT_RISK_SCORE -L 5
"$vrn" risk list --org "$org" --order-by INHERENT_RISK_SCORE -L 5
step vrn risk create --org "$org" --name "Laptop theft" --category Physical --treatment MITIGATED --inherent-likelihood 3 --inherent-impact 4 --residual-likelihood 1 --residual-impact 4 -o json --jq .id
risk=$("$vrn" risk create --org "$org" --name "Laptop theft" --category Physical --treatment MITIGATED \
  --inherent-likelihood 3 --inherent-impact 4 --residual-likelihood 1 --residual-impact 4 -o json --jq .id)
echo "$risk"
step vrn risk view "$risk"
"$vrn" risk view "$risk"
step vrn audit-log list --org "$org" -L 3
"$vrn" audit-log list --org "$org" -L 3

varnuctl="$(dirname "$vrn")/varnuctl"
step "printf '# Policy\\n\\nAll laptops are **encrypted**.\\n' | varnuctl md-to-prosemirror"
printf '# Policy\n\nAll laptops are **encrypted**.\n' | "$varnuctl" md-to-prosemirror
