# A budget of one monthly check of 2000 and a rent of 1500, typed into
# hollimer up to the printing, and its printed report; shared by the
# hollimer pty tests, which source lib.sh first.
# One monthly check of 2000 and a rent of 1500, up to the ENTER at the
# printer box.
# The title, then an income of one monthly check of 2000, up to the fixed
# expenses.
enter_monthly_income() {
  e2e_wait_for "Press SpaceBar to continue"
  e2e_type " "
  e2e_answer "Number of weekly pay checks:" 0
  e2e_answer "Number of semi-weekly pay checks:" 0
  e2e_answer "Number of monthly pay checks:" 1
  e2e_answer "Any other sources of income Y/N:" N
  e2e_answer "Amount # 1 ?" 2000
  e2e_wait_for "Fixed Monthly Expenses"
}
# The 25 fixed expenses: 0 each, and the rent (the 22nd) as given, 0 without.
enter_fixed_expenses() {
  local i
  for ((i = 1; i <= 25; i++)); do
    if ((i == 22)); then e2e_type "${1:-0}"; else e2e_type 0; fi
    e2e_keys Enter
  done
}
print_budget() {
  enter_monthly_income
  enter_fixed_expenses 1500
  e2e_answer "Other Regular Monthly Expenses (except loans)" "E,0"
  e2e_answer "Number of weekly loan payments (Max. 10):" 0
  e2e_answer "Number of monthly loan payments (Max. 10):" 0
  e2e_answer "Number of other loan payments (Max. 10):" 0
  e2e_wait_for "Do you want a printed analysis Y/N"
  e2e_expect_at 13 56 "\$    500.00"
  e2e_type "y"
  e2e_wait_for "Turn on printer and press ENTER"
  e2e_keys Enter
}
expected_report() {
  printf '%32sHollimer\r\n\r\n%35sINCOME\r\n\r\n' '' ''
  printf '%-34s%s\r\n' 'Total Monthly Pay Checks:' '$   2000.00'
  printf '%59s-------------\r\n' ''
  printf '%-59s%s\r\n\r\n\r\n' 'Total monthly income:' '$   2000.00'
  printf '%35sEXPENSES\r\n\r\n' ''
  printf '%-34s%s\r\n' 'Rent/mortgage: ' '$   1500.00'
  printf '%59s-------------\r\n' ''
  printf '%-59s%s\r\n\r\n\r\n' 'Total monthly expenses:' '$   1500.00'
  printf '%59s-------------\r\n' ''
  printf '%-59s%s\r\n' 'Monthly Surplus:' '$    500.00'
  printf '%59s-------------\r\n\r\n' ''
  printf 'Surplus is approximately:  25 %% of take home income. 10%% is reasonable.\r\n'
  printf '\f\r\n'
}
expect_printed() {
  expected_report >"$e2e_work/expected"
  cmp "$e2e_work/expected" "$1" || {
    echo "--- printed ---" >&2
    od -c "$1" | head -40 >&2
    e2e_fail "the printed report differs"
  }
}
