# The options of the three programs: --help and --version print on standard
# output and end with status 0 without touching the terminal (they work with
# no TERM at all, and leave a terminal's screen and modes as they were), or
# say on standard error that their output could not be written, status 1; an
# unknown option or an operand is a usage error on standard error, status 2.
source "$(dirname "$0")/lib.sh"

: "${E2E_PACKAGE_VERSION:?set E2E_PACKAGE_VERSION to the version in project()}"
declare -A version=([brevant]=1.0 [castrane]=1.2 [hollimer]=1.2)
for program in brevant castrane hollimer; do
  run() { env -u TERM "$E2E_BIN/$program" "$@" >"$e2e_work/out" 2>"$e2e_work/err" </dev/null; }

  run --help && status=0 || status=$?
  [[ $status == 0 ]] || e2e_fail "$program --help: status $status"
  [[ "$(head -n 1 "$e2e_work/out")" == "Usage: $program [OPTION]..." ]] || e2e_fail "$program --help: $(cat "$e2e_work/out")"
  [[ ! -s "$e2e_work/err" ]] || e2e_fail "$program --help wrote on stderr: $(cat "$e2e_work/err")"
  long=$(awk 'length($0) > 79' "$e2e_work/out")
  [[ -z $long ]] || e2e_fail "$program --help has lines wider than an 80-column terminal: $long"

  run --version && status=0 || status=$?
  [[ $status == 0 ]] || e2e_fail "$program --version: status $status"
  [[ "$(head -n 1 "$e2e_work/out")" == "$program (ledgerworks $E2E_PACKAGE_VERSION) ${version[$program]}" ]] ||
    e2e_fail "$program --version: $(cat "$e2e_work/out")"

  for option in --help --version; do
    env -u TERM "$E2E_BIN/$program" "$option" >/dev/full 2>"$e2e_work/err" </dev/null && status=0 || status=$?
    [[ $status == 1 ]] || e2e_fail "$program $option >/dev/full: status $status"
    [[ "$(cat "$e2e_work/err")" == "$program: write error: No space left on device" ]] ||
      e2e_fail "$program $option >/dev/full: $(cat "$e2e_work/err")"
  done

  run --colour && status=0 || status=$?
  [[ $status == 2 ]] || e2e_fail "$program --colour: status $status"
  [[ ! -s "$e2e_work/out" ]] || e2e_fail "$program --colour wrote on stdout"
  [[ "$(cat "$e2e_work/err")" == "$program: unrecognized option '--colour'
Try '$program --help' for more information." ]] || e2e_fail "$program --colour: $(cat "$e2e_work/err")"

  run report.txt && status=0 || status=$?
  [[ $status == 2 ]] || e2e_fail "$program report.txt: status $status"
done

# In a terminal: the text stays on the shell's screen, the modes as they were.
e2e_start --args --version castrane
e2e_wait_for "castrane (ledgerworks $E2E_PACKAGE_VERSION) 1.2"
e2e_expect_clean_exit
