# castrane with --answers FILE in a real terminal: a first run types the
# worked example and saves it; a second run answered with ENTER alone shows
# each saved answer in its line and prints the same report; a third edits
# the first year. A file that cannot be read is refused before the terminal
# is touched and left as it was; a file that cannot be written is told about
# under the question box, and ENTER writes it once its folder is there.
source "$(dirname "$0")/lib.sh"

source "$(dirname "$0")/castrane_example.sh"

# The answers outlive each run's work folder.
kept=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$kept"' EXIT
answers="$kept/answers.txt"

prompts=("Estimated starting sales: \$" "Sales turns over Cash Ex: 3: " "yearly depreciation: \$"
  "last year's debt: \$" "(Ex: 1.10 = 10%): " "sold (Ex: .48 = 48%): " "(Ex: .33 = 33%): "
  "Interest on debt (Ex: .14 = 14%): " "Tax on profit (Ex: .28 = 28%): "
  "Inflation rate (Ex: 1.06 = 6%): " "cover (Ex: 1990): ")
saved=(100000 3 5000 50000 1.10 .48 .33 .14 .28 1.06 1990)

# Each question shows its saved answer right after the prompt; ENTER keeps it.
keep_saved_answers() {
  local i
  for i in "${!prompts[@]}"; do
    e2e_wait_for "${prompts[$i]}${saved[$i]}"
    e2e_keys Enter
  done
}
print_after_questions() {
  e2e_wait_for "Send output to [S]creen or [P]rinter"
  e2e_type "P"
  e2e_wait_for "Turn on printer and press ENTER"
  e2e_keys Enter
  e2e_wait_for "Press ENTER to continue"
}
expect_saved() {
  grep -qxF "$1" "$answers" || { cat "$answers" >&2; e2e_fail "the answers file lacks: $1"; }
}

# First run: no file yet. It is written before the another-analysis question.
e2e_start --args "--answers $answers" castrane "LPT1=$e2e_paper"
print_worked_example
e2e_wait_for "Press ENTER to continue"
expect_printed "$e2e_paper"
e2e_keys Enter
e2e_wait_for "Another Analysis Y/N:"
expect_saved '[Assumptions] "Estimated starting sales: $" 100000'
expect_saved '[Assumptions] "Number of times Sales turns over Cash Ex: 3: " 3'
expect_saved '[Assumptions] "First year that you want analysis to cover (Ex: 1990): " 1990'
[[ "$(grep -c '^\[Assumptions\] ' "$answers")" == 11 ]] || e2e_fail "not one line per answer"
e2e_type "n"
e2e_expect_clean_exit
e2e_cleanup

# Second run: ENTER alone, the same report.
e2e_setup
e2e_start --args "--answers=$answers" castrane "LPT1=$e2e_paper"
e2e_wait_for "Press SpaceBar to continue"
e2e_type " "
keep_saved_answers
print_after_questions
expect_printed "$e2e_paper"
finish_after_report
e2e_cleanup

# Third run: the first year edited (Esc clears the saved 1990); the report's
# heading moves on ten years, every other line stays.
e2e_setup
e2e_start --args "--answers $answers" castrane "LPT1=$e2e_paper"
e2e_wait_for "Press SpaceBar to continue"
e2e_type " "
unset 'prompts[10]'
keep_saved_answers
e2e_wait_for "cover (Ex: 1990): 1990"
e2e_keys Escape
e2e_wait_from 11 10 "First year that you want analysis to cover (Ex: 1990):"
e2e_type "2000"
e2e_keys Enter
print_after_questions
expected_report | sed '1s/1990/2000/; 1s/1991/2001/; 1s/1992/2002/; 1s/1993/2003/; 1s/1994/2004/' \
  >"$e2e_work/expected"
cmp "$e2e_work/expected" "$e2e_paper" || e2e_fail "the report of the edited answers differs"
finish_after_report
expect_saved '[Assumptions] "First year that you want analysis to cover (Ex: 1990): " 2000'
expect_saved '[Assumptions] "Estimated starting sales: $" 100000'
e2e_cleanup

# A file that is not a text of answers, or not a file: one line on stderr,
# status 2, no terminal needed, and the file as it was.
cp "$answers" "$kept/before"
printf 'Estimated starting sales 100000\n' >>"$answers"
lines=$(wc -l <"$answers")
for file in "$answers" "$kept"; do
  status=0
  env -u TERM "$E2E_BIN/castrane" --answers "$file" </dev/null >"$kept/out" 2>"$kept/err" || status=$?
  [[ $status == 2 ]] || e2e_fail "--answers $file: status $status"
  [[ ! -s "$kept/out" && "$(wc -l <"$kept/err")" == 1 ]] || e2e_fail "--answers $file: $(cat "$kept/err")"
done
[[ "$(cat "$kept/err")" == "castrane: $kept: Is a directory" ]] || e2e_fail "$(cat "$kept/err")"
env -u TERM "$E2E_BIN/castrane" --answers "$answers" </dev/null 2>"$kept/err" || true
[[ "$(cat "$kept/err")" == "castrane: $answers:$lines: not an answer: each line reads [step] \"prompt\" answer, or starts with #" ]] ||
  e2e_fail "$(cat "$kept/err")"
{ cat "$kept/before"; printf 'Estimated starting sales 100000\n'; } | cmp - "$answers" ||
  e2e_fail "the refused file was changed"

# A folder that is not there yet: the reason under the box, ENTER once it is.
e2e_setup
later="$kept/later/answers.txt"
e2e_start --args "--answers $later" castrane "LPT1=$e2e_paper"
print_worked_example
e2e_wait_for "Press ENTER to continue"
e2e_keys Enter
e2e_wait_row 14 "Answers not saved: No such file or directory. ENTER tries again, Esc goes on."
[[ ! -e "$e2e_work/status" ]] || e2e_fail "the program ended"
mkdir "$kept/later"
e2e_keys Enter
e2e_wait_for "Another Analysis Y/N:"
e2e_wait_row 14 ""
[[ "$(grep -c '^\[Assumptions\] ' "$later")" == 11 ]] || e2e_fail "the answers were not saved"
e2e_type "n"
e2e_expect_clean_exit
