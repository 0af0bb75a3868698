# Two programs at once on one answers file, each in its own terminal:
# hollimer and castrane both start before either saves. hollimer saves its
# budget, castrane its projection, then hollimer its second analysis; after
# each save the file holds the answers of both. A lock held too long is told
# under the box, ENTER saves once it is free, and a termination ends the
# program while it waits.
source "$(dirname "$0")/lib.sh"

source "$(dirname "$0")/hollimer_example.sh"
source "$(dirname "$0")/castrane_example.sh"

# Each program in a tmux server and work folder of its own; the functions of
# lib.sh act on the window chosen last.
declare -A work socket
work[hollimer]=$e2e_work socket[hollimer]=$e2e_socket
# A second setup beside the first, which it would otherwise end.
e2e_work=""
e2e_setup
work[castrane]=$e2e_work socket[castrane]=$e2e_socket
shared=$(mktemp -d)
in_window() {
  e2e_work=${work[$1]} e2e_socket=${socket[$1]}
  e2e_sent+=("window: $1")
}
trap 'in_window hollimer; e2e_cleanup; in_window castrane; e2e_cleanup; rm -rf "$shared"' EXIT
answers="$shared/answers.txt"

expect_saved() {
  grep -qxF "$1" "$answers" || { cat "$answers" >&2; e2e_fail "the answers file lacks: $1"; }
}
expect_saved_by() {
  [[ "$(head -c ${#1} "$answers")" == "$1" ]] ||
    { cat "$answers" >&2; e2e_fail "the answers file was not saved last by $1"; }
}
expect_both() {
  expect_saved '[Rent/mortgage: ] "$" 1500'
  expect_saved '[INCOME] "Number of monthly pay checks:" 1'
  expect_saved '[Assumptions] "Estimated starting sales: $" 100000'
  expect_saved '[Assumptions] "First year that you want analysis to cover (Ex: 1990): " 1990'
  [[ "$(grep -c '^\[Assumptions\] ' "$answers")" == 11 ]] || e2e_fail "not castrane's 11 answers"
}
# Waits for the question showing its saved answer, and keeps it with ENTER.
keep() {
  e2e_wait_for "$1$2"
  e2e_keys Enter
}

in_window hollimer
e2e_start --args "--answers $answers" hollimer
e2e_wait_for "Press SpaceBar to continue"
in_window castrane
e2e_start --args "--answers $answers" castrane
e2e_wait_for "Press SpaceBar to continue"
[[ ! -e "$answers" ]] || e2e_fail "a file before any save"

# hollimer's budget, not printed: saved before the another-analysis question.
in_window hollimer
enter_monthly_income
enter_fixed_expenses 1500
e2e_answer "Other Regular Monthly Expenses (except loans)" "E,0"
e2e_answer "Number of weekly loan payments (Max. 10):" 0
e2e_answer "Number of monthly loan payments (Max. 10):" 0
e2e_answer "Number of other loan payments (Max. 10):" 0
e2e_wait_for "Do you want a printed analysis Y/N"
e2e_type "N"
e2e_wait_for "Another Analysis Y/N:"
expect_saved_by "# hollimer: "
expect_saved '[Rent/mortgage: ] "$" 1500'

# castrane, started with no file, keeps hollimer's answers.
in_window castrane
e2e_type " "
enter_worked_example
e2e_type "S"
e2e_wait_for "Press ENTER to continue"
e2e_keys Enter
e2e_wait_for "Another Analysis Y/N:"
expect_saved_by "# castrane: "
expect_both

# hollimer's second analysis, each saved answer kept, keeps castrane's.
in_window hollimer
e2e_type "Y"
keep "Number of weekly pay checks:" 0
keep "Number of semi-weekly pay checks:" 0
keep "Number of monthly pay checks:" 1
keep "Any other sources of income Y/N:" N
keep "Amount # 1 ? " 2000
e2e_wait_for "Fixed Monthly Expenses"
for ((i = 1; i <= 25; i++)); do e2e_keys Enter; done
keep "Expense,Amount: " "E,0"
keep "Number of weekly loan payments (Max. 10): " 0
keep "Number of monthly loan payments (Max. 10): " 0
keep "Number of other loan payments (Max. 10): " 0
e2e_wait_for "Do you want a printed analysis Y/N"
e2e_type "N"
e2e_wait_for "Another Analysis Y/N:"
expect_saved_by "# hollimer: "
expect_both

# castrane again, while the test holds the file's lock as another window
# would: the reason under the box, then ENTER once the lock is free.
castrane_again() {
  e2e_type "y"
  local prompt
  for prompt in "sales: \$" "Ex: 3: " "depreciation: \$" "debt: \$" "(Ex: 1.10 = 10%): " \
    "(Ex: .48 = 48%): " "(Ex: .33 = 33%): " "(Ex: .14 = 14%): " "(Ex: .28 = 28%): " \
    "(Ex: 1.06 = 6%): "; do
    keep "$prompt" ""
  done
  keep "cover (Ex: 1990): " 1990
  e2e_wait_for "Send output to [S]creen or [P]rinter"
  e2e_type "S"
  e2e_wait_for "Press ENTER to continue"
  e2e_keys Enter
}
locked="Answers not saved: another window is saving. ENTER tries again, Esc goes on."
in_window castrane
exec {held}<"$shared/.answers.txt.lock"
flock -n "$held" || e2e_fail "the lock was not free"
castrane_again
e2e_wait_row 14 "$locked"
expect_saved_by "# hollimer: "
exec {held}<&-
e2e_keys Enter
e2e_wait_for "Another Analysis Y/N:"
e2e_wait_row 14 ""
expect_saved_by "# castrane: "
expect_both

in_window hollimer
e2e_type "n"
e2e_expect_clean_exit

# A termination while the save waits for the lock ends the program at once
# and cleanly.
in_window castrane
exec {held}<"$shared/.answers.txt.lock"
flock -n "$held" || e2e_fail "the lock was not free"
castrane_again
sleep 0.5
kill -TERM "$(e2e_program_pid)"
for ((i = 0; i < 30; i++)); do
  [[ -s "$e2e_work/stty.after" ]] && break
  sleep 0.05
done
[[ -s "$e2e_work/stty.after" ]] || e2e_fail "the termination did not end the wait for the lock"
e2e_expect_clean_exit
exec {held}<&-
expect_saved_by "# castrane: "
[[ "$(ls -A "$shared" | tr '\n' ' ')" == ".answers.txt.lock answers.txt " ]] ||
  e2e_fail "beside the answers: $(ls -A "$shared")"
