#!/usr/bin/env bash
# Builds the fuzz targets with clang into the build folder given and runs each
# for a bounded time, starting from a copy of its committed seeds (new inputs
# go to the copy, so the source tree stays as it is). Exits non-zero when a
# target finds a crash, a broken property, a leak or a hang.
#
#   fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET]   (default 60, or FUZZ_SECONDS)
#
# Findings are kept in BUILD_DIR/fuzz-findings/TARGET/; rerun one with
# BUILD_DIR/bin/TARGET FILE.
set -euo pipefail

if (($# < 1 || $# > 2)); then
  echo "usage: $0 BUILD_DIR [SECONDS_PER_TARGET]" >&2
  exit 2
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$1
seconds=${2:-${FUZZ_SECONDS:-60}}

cmake -S "$source_dir" -B "$build_dir" -DFUZZ=ON -DCMAKE_CXX_COMPILER=clang++
cmake --build "$build_dir" -j "$(nproc)" --target fuzzers
# The targets as fuzz/CMakeLists.txt lists them.
mapfile -t targets <"$build_dir/fuzz/targets.txt"

# An undefined-behaviour report with the stack that led to it.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

passed=0
failed=0
for target in "${targets[@]}"; do
  work="$build_dir/fuzz-work/$target"
  findings="$build_dir/fuzz-findings/$target"
  log="$build_dir/fuzz-logs/$target.log"
  rm -rf "$work" "$findings"
  mkdir -p "$work" "$findings" "$(dirname "$log")"
  cp "$source_dir/fuzz/corpus/$target/"* "$work/"

  echo "== $target: ${seconds}s from $(ls "$work" | wc -l) seeds"
  # A single input that runs for 10 s counts as a hang; the wall-clock guard
  # only stops a run that libFuzzer itself fails to end.
  status=0
  timeout --kill-after=30 $((seconds + 120)) \
    "$build_dir/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$work" >"$log" 2>&1 || status=$?
  if ((status == 0)); then
    grep -E $'^#[0-9]+\tDONE ' "$log" | tail -n 1 || true
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $target (exit status $status); its last lines:"
    tail -n 60 "$log"
    echo "findings in $findings:"
    ls -l "$findings"
  fi
done

echo "fuzz: $passed passed, $failed failed"
((failed == 0))
