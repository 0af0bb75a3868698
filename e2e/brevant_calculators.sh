# brevant's calculators in a real terminal: one of each group, the labor
# turnover option screen with a wrong answer, and a division by zero that
# ends in its message and the menu again.
source "$(dirname "$0")/lib.sh"

# The exit entry as brevant's table of calculators numbers it: the first
# field of the last of the menu's entries.
exit_entry=$("$E2E_BIN/brevant_menu_entries" | tail -n 1 | cut -f 1) ||
  e2e_fail "brevant_menu_entries gave no menu"

back_to_menu() {
  e2e_wait_for "Press ENTER to continue"
  e2e_keys Enter
  e2e_wait_for "********* Menu *********"
}

e2e_start brevant
e2e_wait_for "Press SpaceBar"
e2e_type " "

e2e_answer "Enter selection:" 1
e2e_answer "fixed costs & expenses \$" 10000
e2e_answer "(Ex: .45)" .45
e2e_wait_for "of sales revenue."
e2e_expect_at 12 10 "The break-even point is"
e2e_expect_at 13 10 "\$   18181.82 of sales revenue."
e2e_screen_colours | grep -qF $'\e[32m' || e2e_fail "results are not green"
back_to_menu

e2e_answer "Enter selection:" 5
e2e_answer "Enter current assets: \$" 50000
e2e_answer "Enter current liabilities: \$" 20000
e2e_wait_for "Current ratio:"
e2e_expect_at 15 50 "\$   30000.00"
e2e_expect_at 17 31 "Current ratio:  2.5 :1"
back_to_menu

e2e_answer "Enter selection:" 13
e2e_answer "Enter cost of merchandise sold: \$" 120000
e2e_answer "Start of year: \$" 25000
e2e_answer "End of year: \$" 35000
e2e_wait_for "Merchandise inventory turnover:"
e2e_expect_at 10 50 "\$   60000.00"
e2e_expect_at 14 50 " 4"
e2e_screen | grep -qF "Enter cost of merchandise" && e2e_fail "questions not cleared before the results"
back_to_menu

e2e_answer "Enter selection:" 16
e2e_answer "Enter selection:" Monthly
e2e_wait_row 15 "                              Enter selection:"
e2e_answer "Enter selection:" m
e2e_answer "at start of month:" 100
e2e_answer "at end of month:" 110
e2e_answer "Enter total seperations:" 6
e2e_wait_for "Monthly labor turnover rate:  6 %"
e2e_expect_at 12 50 " 105"
back_to_menu

# Current liabilities of 0: the first lines stand, then the message.
e2e_answer "Enter selection:" 5
e2e_answer "Enter current assets: \$" 50000
e2e_answer "Enter current liabilities: \$" 0
e2e_wait_for "Division by zero - current liabilities are 0"
e2e_expect_at 17 31 "Division by zero - current liabilities are 0"
e2e_expect_at 15 15 "Working capital:"
back_to_menu

e2e_answer "Enter selection:" "$exit_entry"
e2e_expect_clean_exit
