#!/usr/bin/env bash
# Installs every Debian package the build and the tests need, then the npm
# packages of the local platform and the end-to-end tests. Quiet when all is
# already in place; uses sudo when not run as root.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  build-essential cmake pkg-config git
  man-db groff-base dpkg-dev file lintian
  libcurl4-openssl-dev libssl-dev zlib1g-dev nlohmann-json3-dev libyaml-cpp-dev
  libcmark-gfm-dev libcmark-gfm-extensions-dev cmark-gfm
  libutf8proc-dev libfmt-dev libjq-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsecret-1-dev gnome-keyring dbus dbus-bin libsecret-tools
  clang-19 libclang-rt-19-dev
  nodejs npm openssl tmux zsh fish bash bash-completion ca-certificates python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  # Node may come from outside Debian on some machines; keep theirs.
  if command -v node >/dev/null && command -v npm >/dev/null; then
    filtered=()
    for p in "${missing[@]}"; do [[ $p == nodejs || $p == npm ]] || filtered+=("$p"); done
    missing=("${filtered[@]}")
  fi
  if ((${#missing[@]})); then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
fi

for dir in sandbox test/e2e test/editor; do
  [ -f "$here/$dir/package.json" ] || continue
  if [ ! -d "$here/$dir/node_modules" ] || [ "$here/$dir/package.json" -nt "$here/$dir/node_modules" ]; then
    (cd "$here/$dir" && npm install --no-audit --no-fund --loglevel=error >/dev/null && touch node_modules)
  fi
done
