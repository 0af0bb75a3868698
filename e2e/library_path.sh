# The programs load libraries from their own tree and the system's library
# path only, never from the folder they are started in. No built program or
# library has an empty RUNPATH entry (which stands for the current folder),
# and a library planted in the starting folder under each name that brevant
# and the console library need, and as libcups.so.2, is never loaded: not at
# start-up, and not when castrane loads the spooler's library at its first
# print.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/castrane_example.sh"
: "${E2E_PLANTED_LIBRARY:?set E2E_PLANTED_LIBRARY to the built planted library}"

console_library=$(find "$E2E_BIN/.." -name libconsole.so.1 -print -quit)
[[ -n "$console_library" ]] || e2e_fail "no libconsole.so.1 in the build tree"

needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }

for file in "$E2E_BIN"/* "$console_library"; do
  [[ "$(head -c 4 "$file")" == $'\x7fELF' ]] || continue
  runpath=$(readelf -d "$file" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
  [[ -z "$runpath" ]] && continue
  [[ ":$runpath:" != *::* ]] || e2e_fail "$file has an empty library path entry: '$runpath'"
done

start=$(mktemp -d)
trap 'rm -rf "$start"; e2e_cleanup' EXIT
for name in $( (needed "$E2E_BIN/brevant" && needed "$console_library") | sort -u) libcups.so.2; do
  cp "$E2E_PLANTED_LIBRARY" "$start/$name"
done
expect_no_mark() {
  [[ ! -e "$start/planted-library-ran" ]] || e2e_fail "a library planted in the starting folder was loaded ($1)"
}

e2e_start --before "cd '$start'" brevant
e2e_wait_for "Press SpaceBar to continue"
e2e_type " "
e2e_answer "Enter selection:" 17
e2e_expect_clean_exit
expect_no_mark "at brevant's start"

# The first print to a spooler queue loads the spooler's library; with no
# spooler there the printer is not ready, and the break ends the program.
e2e_cleanup
e2e_setup
e2e_start --before "cd '$start'" castrane -u LPDEST -u PRINTER LPT1=cups:office \
  "CUPS_SERVER=$start/no-spooler.sock"
print_worked_example
deadline=$((SECONDS + 10))
until e2e_screen | grep -qF "DEVICE NOT READY. FIX AND PRESS ENTER."; do
  expect_no_mark "at castrane's first print"
  ((SECONDS < deadline)) || e2e_fail "timed out waiting for DEVICE NOT READY"
  sleep 0.05
done
expect_no_mark "at castrane's first print"
e2e_keys C-c
e2e_wait_for "Hit any key to return to system"
sleep 0.7
e2e_type "q"
e2e_expect_clean_exit
