#!/usr/bin/env bash
# Benchmark of --plain, run by hand: builds brevant (Release) and prints
# figures: the time per break-even calculation when 10,000 of them are
# piped through one `brevant --plain` (the menu, two answers, the result and
# the continue box each), beside the same formula in awk over the same
# figures; the bytes written per calculation; and the start-up of --plain,
# from the start to the end at the title's question when the input is empty.
# Prints figures; judges nothing.
# Usage: bench/plain.sh [build folder]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j --target brevant >/dev/null
brevant="$build/bin/brevant"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count=10000
# Fixed costs 1000 to 10999, variable costs half the sales: figures whose
# break-even points single precision (the program's amounts) and double
# precision (awk's) round to the same cents, so that the two can be compared.
seq 1000 $((1000 + count - 1)) | sed 's/$/ .5/' >"$work/figures"
{
  printf '\n'
  awk '{ printf "1\n%s\n%s\n\n", $1, $2 }' "$work/figures"
  printf '17\n'
} >"$work/answers"

now() { date +%s%N; }
ms() { awk -v n="$1" 'BEGIN { printf "%.2f ms", n / 1e6 }'; }
us() { awk -v n="$1" 'BEGIN { printf "%.2f µs", n / 1e3 }'; }

echo "machine: $(uname -s) $(uname -m), $(nproc) CPUs"
start=$(now)
"$brevant" --plain <"$work/answers" >"$work/out"
brevant_ns=$(($(now) - start))
start=$(now)
awk '{ be = $1 / (1 - $2); printf "%.2f\n", int(be * 100 + 0.5) / 100 }' "$work/figures" \
  >"$work/awk"
awk_ns=$(($(now) - start))

sed -n 's/^ *\$ *\([-0-9.]*\) of sales revenue\.$/\1/p' "$work/out" >"$work/results"
echo "$count break-even points: $(wc -l <"$work/results") results from brevant," \
  "$(diff "$work/results" "$work/awk" | grep -c '^<' || true) of them not as awk's"
echo "brevant --plain through a pipe: $(ms "$brevant_ns") in all, $(us $((brevant_ns / count)))" \
  "a calculation, $(($(wc -c <"$work/out") / count)) bytes written a calculation"
echo "the formula in awk:             $(ms "$awk_ns") in all, $(us $((awk_ns / count)))" \
  "a calculation"

runs=()
for _ in $(seq 30); do
  start=$(now)
  "$brevant" --plain </dev/null >/dev/null
  runs+=($(($(now) - start)))
done
median=$(printf '%s\n' "${runs[@]}" | sort -n | sed -n '16p')
best=$(printf '%s\n' "${runs[@]}" | sort -n | head -n 1)
echo "start-up of --plain to the title's question and out (30 runs):" \
  "median $(ms "$median"), best $(ms "$best")"
