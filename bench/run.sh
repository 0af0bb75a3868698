#!/usr/bin/env bash
# Benchmarks, run by hand: builds the programs (Release) and prints figures.
# Usage: bench/run.sh [build folder]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j >/dev/null
python3 "$root/bench/pty_bench.py" "$build/bin"
