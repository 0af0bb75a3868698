# --plain's answers from a pipe and from a file read the same; TERM=dumb runs
# it too, and the title comes without its animation. The end of the input ends the program with status 0 as a hang-up
# does, a last line without its line end still counting and a report printed
# before it whole; a termination signal at a question ends it the same way.
# An offered answer stands in brackets and an empty line keeps it; the line
# goes through the line input's rules: "Redo from start", at most 255
# characters, and the break.
source "$(dirname "$0")/lib.sh"

golden="$(dirname "$0")/plain"
source "$(dirname "$0")/castrane_example.sh"

# brevant --plain (and the words after it) on the answers given as text;
# its output in $e2e_work/out.
brevant_on() {
  local answers=$1 status
  shift
  printf '%s' "$answers" | "$E2E_BIN/brevant" --plain "$@" >"$e2e_work/out" && status=0 || status=$?
  [[ $status == 0 ]] || e2e_fail "brevant --plain $*: status $status"
}
expect_out() {
  grep -qxF -- "$1" "$e2e_work/out" || {
    cat "$e2e_work/out" >&2
    e2e_fail "the output has no line '$1'"
  }
}

# From a file, and with TERM=dumb instead of --plain: the pipe's transcript.
"$E2E_BIN/brevant" --plain <"$golden/brevant.in" >"$e2e_work/from_file" ||
  e2e_fail "brevant --plain <file: status $?"
diff -u "$golden/brevant.txt" "$e2e_work/from_file" >&2 || e2e_fail "from a file it reads otherwise"
cat "$golden/brevant.in" | TERM=dumb "$E2E_BIN/brevant" >"$e2e_work/dumb" 2>"$e2e_work/err" ||
  e2e_fail "TERM=dumb brevant: status $?"
[[ ! -s "$e2e_work/err" ]] || e2e_fail "TERM=dumb brevant: $(cat "$e2e_work/err")"
diff -u "$golden/brevant.txt" "$e2e_work/dumb" >&2 || e2e_fail "TERM=dumb reads otherwise than --plain"

# The title is not animated: brevant's reveal, 35 steps of 25 ms, would
# take 0.9 s before the first question.
started=$(date +%s%N)
"$E2E_BIN/brevant" --plain </dev/null >/dev/null || e2e_fail "brevant --plain </dev/null: status $?"
took_ms=$((($(date +%s%N) - started) / 1000000))
((took_ms < 500)) || e2e_fail "the title took $took_ms ms: it is animated or pauses"

# The input ends at the first question, then in the middle of a calculator
# with its last answer unended: status 0, the last line ended.
brevant_on $'\n'
tail -c 17 "$e2e_work/out" | cmp -s - <(printf 'Enter selection:\n') ||
  e2e_fail "the end at a question: $(tail -c 40 "$e2e_work/out" | od -c)"
brevant_on $'\n1\n10000\n.45'
expect_out '         $   18181.82 of sales revenue.'
expect_out '                             Press ENTER to continue '

# A report printed to a file before the input ends is there whole.
report="$e2e_work/castrane.txt"
{ sed '/^S$/,$d' "$golden/castrane.in"; printf 'P\n\n'; } |
  LPT1="file:$report" "$E2E_BIN/castrane" --plain >"$e2e_work/out" || e2e_fail "castrane: status $?"
expected_report >"$e2e_work/expected"
cmp "$e2e_work/expected" "$report" || e2e_fail "the report printed before the end is not whole"
expect_out '                             Press ENTER to continue '

# A saved answer: offered in brackets after its prompt, kept by an empty line.
answers="$e2e_work/answers.txt"
brevant_on $'\n1\n10000\n.45\n\n17\n' --answers "$answers"
brevant_on $'\n\n\n.5\n\n17\n' --answers "$answers"
expect_out '                               Enter selection: [1] '
expect_out '         Enter estimated fixed costs & expenses $ [10000] '
expect_out '         as a percent of sales (Ex: .45) [.45] .5'
expect_out '         $   20000.00 of sales revenue.'
grep -qF '"as a percent of sales (Ex: .45) " .5' "$answers" || e2e_fail "the new answer is not saved"

# The line input's rules: a refused line, a line cut at 255 characters (the
# 256th, a 2, would make 1 into 12), and the break.
brevant_on $'\n1\nabc\n1'"$(printf '%254s' '')"$'2\n0\n'
expect_out 'Redo from start'
expect_out '         $       1.00 of sales revenue.'
brevant_on $'\n1\n\003\n'
grep -qF '*Break*' "$e2e_work/out" || e2e_fail "Ctrl+C in a line is not the break"

# A hang-up and a termination at a question, with the input still open.
for signal in HUP TERM; do
  mkfifo "$e2e_work/keys"
  "$E2E_BIN/brevant" --plain <"$e2e_work/keys" >"$e2e_work/out" &
  pid=$!
  exec 7>"$e2e_work/keys"
  printf '\n' >&7
  deadline=$((SECONDS + 10))
  until grep -qF 'Enter selection:' "$e2e_work/out"; do
    ((SECONDS < deadline)) || e2e_fail "no menu before SIG$signal"
    sleep 0.05
  done
  kill -s "$signal" "$pid"
  wait "$pid" && status=0 || status=$?
  exec 7>&-
  rm "$e2e_work/keys"
  [[ $status == 0 ]] || e2e_fail "SIG$signal at a question: status $status"
done
