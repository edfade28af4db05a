#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs them all at once, each for SECONDS
# (default 60), so the whole run takes about SECONDS. The targets:
#   markdown_fuzz        the Markdown converter; its corpus starts from the
#                        CommonMark examples when test/editor's npm packages
#                        are installed
#   scanner_fuzz         the JSON scanner against nlohmann's parser
#   list_page_fuzz       the list-page reader, JSON and table
#   record_decoder_fuzz  the envelope and the record decoder
# The readers' corpora start from the seeds in test/fuzz/<target>/, with
# test/fuzz/json.dict. A crash, a sanitizer report or a failed check in any
# target ends the run with a non-zero status once all have stopped; the
# input that caused it is left in the build folder as <target>-crash-* (or
# -leak-*, -timeout-*), and the end of the target's log is shown.
#
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail

seconds=${1:-60}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$here/build/fuzz}
targets=(markdown_fuzz scanner_fuzz list_page_fuzz record_decoder_fuzz)

# clang 19 is the first Debian clang that compiles the project's C++23 with
# libstdc++ 12 (std::expected needs its concepts support).
clang=""
for candidate in clang++-19 clang++; do
  if command -v "$candidate" >/dev/null; then clang=$(command -v "$candidate"); break; fi
done
[ -n "$clang" ] || { echo "fuzz: clang++ not found; run scripts/setup.sh" >&2; exit 1; }

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVRN_SANITIZE=ON -DVRN_FUZZ=ON -DVRN_TESTS=OFF >/dev/null
cmake --build "$build" -j "${FUZZ_JOBS:-$(nproc)}" --target "${targets[@]}" >/dev/null

markdown_corpus=$build/markdown-corpus
mkdir -p "$markdown_corpus"
examples=$here/test/editor/node_modules/commonmark-spec
if [ -d "$examples" ] && [ -z "$(ls -A "$markdown_corpus")" ]; then
  node -e '
    const fs = require("fs");
    const [examples, dir] = process.argv.slice(1);
    for (const t of require(examples).tests)
      fs.writeFileSync(`${dir}/example-${t.number}.md`, t.markdown.replace(/\u2192/g, "\t"));
  ' "$examples" "$markdown_corpus"
fi

# Runs one target into its log. Its corpus folders: the first gets what the
# run finds; the seeds are only read.
run() {
  local target=$1
  local args=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1
              -artifact_prefix="$build/$target-")
  if [ "$target" = markdown_fuzz ]; then
    args+=(-max_len=8192 "$markdown_corpus")
  else
    local corpus=$build/${target%_fuzz}-corpus
    mkdir -p "$corpus"
    args+=(-max_len=4096 -dict="$here/test/fuzz/json.dict" "$corpus" "$here/test/fuzz/${target%_fuzz}")
  fi
  "$build/$target" "${args[@]}" >"$build/$target.log" 2>&1
}

declare -A pids
for target in "${targets[@]}"; do
  run "$target" &
  pids[$target]=$!
done

failed=0
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then
    echo "fuzz: $target: $(grep -E '^stat::number_of_executed_units' "$build/$target.log" | awk '{print $2}') runs, no fault"
  else
    failed=1
    echo "fuzz: $target FAILED; the end of $build/$target.log:" >&2
    tail -n 60 "$build/$target.log" >&2
  fi
done
exit "$failed"
