#!/usr/bin/env bash
# `make package`: the Debian package (CPack), then the install tests again
# with that package, which check its control fields and files (dpkg-deb) and
# run lintian. It prints the package and one line per check; the whole
# output of a step only when that step fails.
#
#   scripts/package.sh [BUILD] [JOBS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
jobs=${2:-$(nproc)}
here=$(cd "$(dirname "$0")/.." && pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# quietly WHAT COMMAND...: runs the command with its output in the log, and
# shows all of it when the command fails.
quietly() {
  local what=$1
  shift
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    echo "package: $what failed" >&2
    exit 1
  fi
}

rm -f "$build"/vrn_*.deb
quietly "building the package" cmake --build "$build" -j "$jobs" --target package
deb=$(ls "$build"/vrn_*.deb)
echo "Built ${deb#"$here"/} ($(du -h "$deb" | cut -f1))"

echo "Install tests with the package:"
quietly "the install tests" env VRN_BIN="$build/vrn" VARNUCTL_BIN="$build/varnuctl" VRN_BUILD_DIR="$build" \
  VRN_PACKAGE="$deb" node --test --test-reporter=tap "$here/test/e2e/install.test.js"
# Each test's result line, then what the tests printed (lintian's tags),
# from the top level of the report; its closing counts are left out.
report=$(sed -e '/^1\.\./q' "$log")
sed -n 's/^ok [0-9]* - /  ok  /p' <<<"$report"
sed -n -e '/^# Subtest: /d' -e 's/^# /  /p' <<<"$report"
