#!/usr/bin/env bash
# Benchmark of a report written as PDF, run by hand: builds the console tests'
# objects and pdf_bench (Release) and prints figures: the first open and close
# of a run in fresh processes (cairo, fontconfig and the font loaded then),
# the time from a report's close to the whole PDF renamed into place as the
# run's document grows, and whether cairo is linked into a program.
# Prints figures; judges nothing.
# Usage: bench/pdf.sh [build folder] [folder for the PDFs]
#        (defaults: build, a new folder inside the build folder)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j --target pdf_bench castrane >/dev/null
folder=${2:-}
if [[ -z $folder ]]; then
  folder=$(mktemp -d "$build/pdf-bench.XXXXXX")
  trap 'rm -rf "$folder"' EXIT
fi

echo "machine: $(uname -s) $(uname -m), $(nproc) CPUs; PDFs in $folder ($(df -PT "$folder" | awk 'NR == 2 { print $2 }'))"
opens=() closes=()
for _ in 1 2 3 4 5; do
  read -r open close < <("$build/bin/pdf_bench" "$folder" first)
  opens+=("$open") closes+=("$close")
done
median() { printf '%s\n' "$@" | sort -g | sed -n "$(($# / 2 + 1))p"; }
echo "first report in a fresh process (5 runs): open median $(median "${opens[@]}") ms," \
  "close to PDF on disk median $(median "${closes[@]}") ms"
"$build/bin/pdf_bench" "$folder"
if ldd "$build/bin/castrane" | grep -Eq 'libcairo|libfontconfig|libpaper'; then
  echo "castrane links cairo, fontconfig or libpaper at start-up"
else
  echo "castrane links no cairo, fontconfig or libpaper at start-up ($(ldd "$build/bin/castrane" | wc -l) libraries)"
fi
