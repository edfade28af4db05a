#!/usr/bin/env bash
# What only the benchmarks need, on top of scripts/setup.sh: the anchors and
# the measuring tools from Debian, and the Node anchors from npm. Quiet when
# everything is already in place; uses sudo when not run as root.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)

# hyperfine: wall time; gh: the Go CLI anchor; time: /usr/bin/time -v for
# peak memory; curl and cmark-gfm: anchors.
packages=(hyperfine gh time curl cmark-gfm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "bench setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [ ! -d "$here/node_modules" ] || [ "$here/package.json" -nt "$here/node_modules" ]; then
  (cd "$here" && npm install --no-audit --no-fund --loglevel=error >/dev/null && touch node_modules)
fi
