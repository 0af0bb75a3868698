# The hidden cursor at every one-key question: on the question's row, right
# after its text, where a screen reader that follows the cursor finds it.
# The cursor stays hidden, and no cell changes for it (the other tests check
# the screens themselves).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/castrane_example.sh"
source "$(dirname "$0")/hollimer_example.sh"

# Waits for the question, then for the hidden cursor one column after the
# question's last character on the row that shows it (tmux counts from 0).
expect_cursor_after() {
  local question=$1 deadline=$((SECONDS + 10)) row line before expected place
  e2e_wait_for "$question"
  row=$(e2e_screen | grep -nF -- "$question" | tail -n 1 | cut -d: -f1)
  line=$(e2e_row "$row")
  before=${line%%"$question"*}
  expected="$((row - 1)) $((${#before} + ${#question})) 0"
  until place=$(e2e_tmux display-message -p -t 0 '#{cursor_y} #{cursor_x} #{cursor_flag}') &&
    [[ "$place" == "$expected" ]]; do
    ((SECONDS < deadline)) || e2e_fail "at '$question' the cursor (row col shown) is '$place', not '$expected'"
    sleep 0.05
  done
}

e2e_start brevant
expect_cursor_after "Press SpaceBar to continue"
e2e_type " "
e2e_answer "Enter selection:" 1
e2e_answer "fixed costs & expenses \$" 10000
e2e_answer "(Ex: .45)" .45
expect_cursor_after "Press ENTER to continue"
e2e_cleanup

# The first save fails (its folder is not there): the message is a question too.
e2e_setup
e2e_start --args "--answers $e2e_work/later/answers.txt" castrane "LPT1=$e2e_paper"
expect_cursor_after "Press SpaceBar to continue"
e2e_type " "
enter_worked_example
expect_cursor_after "Send output to [S]creen or [P]rinter"
e2e_type "P"
expect_cursor_after "Turn on printer and press ENTER"
e2e_keys Enter
expect_cursor_after "Press ENTER to continue"
e2e_keys Enter
expect_cursor_after "ENTER tries again, Esc goes on."
e2e_keys Escape
expect_cursor_after "Another Analysis Y/N:"
e2e_type "n"
e2e_expect_clean_exit
e2e_cleanup

e2e_setup
e2e_start hollimer "LPT1=$e2e_paper"
enter_monthly_income
enter_fixed_expenses
e2e_answer "Other Regular Monthly Expenses (except loans)" "E,0"
e2e_answer "Number of weekly loan payments (Max. 10):" 0
e2e_answer "Number of monthly loan payments (Max. 10):" 0
e2e_answer "Number of other loan payments (Max. 10):" 0
expect_cursor_after "Do you want a printed analysis Y/N"
e2e_type "n"
expect_cursor_after "Another Analysis Y/N:"
e2e_type "n"
e2e_expect_clean_exit
