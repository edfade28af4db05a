#!/usr/bin/env bash
# Builds the libFuzzer target of the Markdown converter with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs it for SECONDS
# (default 60). The corpus starts from the CommonMark examples when
# test/editor's npm packages are installed. A crash, a sanitizer report or a
# failed check ends the run with a non-zero status; the input that caused it
# is left in the build folder as crash-* (or leak-*, timeout-*).
#
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail

seconds=${1:-60}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$here/build/fuzz}

# clang 19 is the first Debian clang that compiles the project's C++23 with
# libstdc++ 12 (std::expected needs its concepts support).
clang=""
for candidate in clang++-19 clang++; do
  if command -v "$candidate" >/dev/null; then clang=$(command -v "$candidate"); break; fi
done
[ -n "$clang" ] || { echo "fuzz: clang++ not found; run scripts/setup.sh" >&2; exit 1; }

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVRN_SANITIZE=ON -DVRN_FUZZ=ON -DVRN_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target markdown_fuzz >/dev/null

corpus=$build/markdown-corpus
mkdir -p "$corpus"
examples=$here/test/editor/node_modules/commonmark-spec
if [ -d "$examples" ] && [ -z "$(ls -A "$corpus")" ]; then
  node -e '
    const fs = require("fs");
    const [examples, dir] = process.argv.slice(1);
    for (const t of require(examples).tests)
      fs.writeFileSync(`${dir}/example-${t.number}.md`, t.markdown.replace(/\u2192/g, "\t"));
  ' "$examples" "$corpus"
fi

cd "$build"
exec ./markdown_fuzz -max_total_time="$seconds" -max_len=8192 -timeout=30 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus"
