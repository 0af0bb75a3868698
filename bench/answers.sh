#!/usr/bin/env bash
# Benchmark of a file of saved answers, run by hand: builds answers_bench
# (Release) and prints the load time and one save's time of 1,000 and of
# 1,000,000 saved answers, each in a fresh process, with the peak memory
# beside the file's size. Prints figures; judges nothing.
# Usage: bench/answers.sh [build folder]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j --target answers_bench >/dev/null
folder=$(mktemp -d "$build/answers-bench.XXXXXX")
trap 'rm -rf "$folder"' EXIT

echo "machine: $(uname -s) $(uname -m), $(nproc) CPUs; files in $folder ($(df -PT "$folder" | awk 'NR == 2 { print $2 }'))"
for count in 1000 1000000; do
  "$build/bin/answers_bench" "$folder" "$count"
done
