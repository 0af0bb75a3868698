# The options of the three programs: --help and --version print on standard
# output and end with status 0 without touching the terminal (they work with
# no TERM at all, and leave a terminal's screen and modes as they were), or
# say on standard error that their output could not be written, status 1; an
# unknown option or an operand is a usage error on standard error, status 2,
# and so is an LPT1 of file: or pdf: without a path, for the programs that
# print, before the terminal is touched.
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

  for lpt1 in pdf: file:; do
    LPT1=$lpt1 run && status=0 || status=$?
    if [[ $program == brevant ]]; then
      # It prints nothing, so LPT1 is none of its business: on to the terminal.
      [[ $status == 0 && "$(cat "$e2e_work/err")" == "brevant: cannot use this terminal: TERM is not set" ]] ||
        e2e_fail "brevant with LPT1=$lpt1: status $status, $(cat "$e2e_work/err")"
      continue
    fi
    [[ $status == 2 ]] || e2e_fail "$program with LPT1=$lpt1: status $status"
    [[ ! -s "$e2e_work/out" ]] || e2e_fail "$program with LPT1=$lpt1 wrote on stdout"
    [[ "$(cat "$e2e_work/err")" == "$program: LPT1=$lpt1 names no file
Try '$program --help' for more information." ]] || e2e_fail "$program with LPT1=$lpt1: $(cat "$e2e_work/err")"
  done
done

# In a terminal: the text stays on the shell's screen, the modes as they were.
e2e_start --args --version castrane
e2e_wait_for "castrane (ledgerworks $E2E_PACKAGE_VERSION) 1.2"
e2e_expect_clean_exit
e2e_cleanup

# An empty pdf: in a terminal: the two lines are all that reaches it (tmux
# records every byte from before the program starts), the modes as they were.
e2e_setup
e2e_start --before "until [ -e '$e2e_work/go' ]; do sleep 0.02; done" castrane LPT1=pdf:
e2e_tmux pipe-pane -t 0 -o "cat >'$e2e_work/bytes'"
touch "$e2e_work/go"
deadline=$((SECONDS + 10))
until [[ -s "$e2e_work/stty.after" ]]; do
  ((SECONDS < deadline)) || e2e_fail "castrane with LPT1=pdf: did not end"
  sleep 0.05
done
[[ "$(cat "$e2e_work/status")" == 2 ]] || e2e_fail "castrane with LPT1=pdf: status $(cat "$e2e_work/status")"
cmp -s "$e2e_work/stty.before" "$e2e_work/stty.after" || e2e_fail "terminal modes changed"
printf "castrane: LPT1=pdf: names no file\r\nTry 'castrane --help' for more information.\r\n" >"$e2e_work/expected"
deadline=$((SECONDS + 5))
until cmp -s "$e2e_work/expected" "$e2e_work/bytes"; do
  ((SECONDS < deadline)) || e2e_fail "the terminal got more than the two lines: $(od -c "$e2e_work/bytes" | head -20)"
  sleep 0.05
done
