#!/usr/bin/env bash
# A short tour of vrn in a throw-away HOME, so the user's own configuration
# is never touched.
set -euo pipefail
build=${1:-build}
vrn="$build/vrn"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home"
unset XDG_CONFIG_HOME VARNU_HOST VARNU_TOKEN

step() { printf '\n\033[1m$ %s\033[0m\n' "$*"; }

step vrn --help
"$vrn" --help
step vrn version
"$vrn" version
step vrn config set editor vim
"$vrn" config set editor vim
step vrn config set http_timeout 1m30s
"$vrn" config set http_timeout 1m30s
step vrn config get http_timeout
"$vrn" config get http_timeout
step vrn config list
"$vrn" config list
step "cat \$HOME/.config/vrn/config.yaml"
cat "$HOME/.config/vrn/config.yaml"
