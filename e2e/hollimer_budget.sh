# hollimer in a real terminal: a whole budget from the title screen to the
# summary, the print question that waits for y or n, another analysis that
# starts again at the INCOME screen, a budget without income, and the exit.
source "$(dirname "$0")/lib.sh"

labels=("Alimony: " "Auto insurance: " "Bank account charges: " "Bus/Taxi fares: "
  "Child care: " "Child support: " "Cigarettes,Tobacco,Etc: " "Clothing: "
  "Contributions/gifts: " "Dues: " "Electricity: " "Entertainment: " "Heating: "
  "Gas,Oil,Auto repairs: " "Food: " "Health insurance/Medical costs: " "Home maintenance: "
  "Laundry/Cleaning: " "Life insurance: " "Newspapers/Magazines: " "Personal allowances: "
  "Rent/mortgage: " "Taxes: " "Telephone: " "Water/Sewer/Garbage: ")
# The 25 fixed expenses, 0 unless named: fixed_expenses "Rent/mortgage: " 1500
fixed_expenses() {
  local label
  for label in "${labels[@]}"; do
    if [[ "$label" == "${1:-}" ]]; then
      e2e_answer "$label\$" "$2"
    else
      e2e_answer "$label\$" 0
    fi
  done
}

e2e_start hollimer
e2e_wait_for "Press SpaceBar to continue"
e2e_expect_at 11 36 "HOLLIMER"
e2e_expect_at 13 35 "Version 1.2"
e2e_type " "

e2e_wait_for "INCOME"
e2e_expect_at 1 36 "INCOME"
e2e_answer "Number of weekly pay checks:" 2
e2e_answer "Number of semi-weekly pay checks:" 1
e2e_answer "Number of monthly pay checks:" 0
# Only Y or N answers the question; a refused e2e_answer is wiped over three
# cells and the question asked again in place.
e2e_answer "Any other sources of income Y/N:" maybe
e2e_wait_row 15 "                   Any other sources of income Y/N:   be"
e2e_type "y"
e2e_keys Enter
e2e_wait_for "weekly take home check:"
e2e_expect_at 9 15 "Enter the usual amount for each weekly take home check:"
e2e_answer "Amount # 1 ?" 300
e2e_answer "Amount # 2 ?" 300
e2e_answer "semi-weekly check:" 800
e2e_answer "List other income on a monthly basis:" "Pension,400"
e2e_wait_from 13 25 "Source,Amount:"
e2e_type "E,0"
e2e_keys Enter
e2e_wait_for "Fixed Monthly Expenses"
fixed_expenses "Rent/mortgage: " 1500
e2e_answer "Other Regular Monthly Expenses (except loans)" "Piano,40"
e2e_wait_from 13 26 "Expense,Amount:"
e2e_type "E,0"
e2e_keys Enter
e2e_answer "Number of weekly loan payments (Max. 10):" 1
e2e_answer "Number of monthly loan payments (Max. 10):" 0
e2e_answer "Number of other loan payments (Max. 10):" 0
e2e_answer "# 1 Source,Amount:" "Car,25"

# 4 x 600 + 2 x 800 + 400 in; 1500 + 40 + 4 x 25 out.
e2e_wait_for "Do you want a printed analysis Y/N"
e2e_expect_at 5 33 "BUDGET SUMMARY"
e2e_expect_at 8 16 "Total Income:"
e2e_expect_at 8 56 "\$   4400.00"
e2e_expect_at 10 16 "Total Expenses:"
e2e_expect_at 10 56 "\$   1640.00"
e2e_expect_at 13 16 "Surplus:"
e2e_expect_at 13 56 "\$   2760.00"
e2e_wait_row 16 "Surplus is approximately:  62 % of take home income. 10% is reasonable."
e2e_expect_at 20 23 "╔════"
e2e_expect_at 22 60 "╝"
e2e_screen_colours | sed -n 5p | grep -q $'\e\\[[0-9;]*32[;m]' || e2e_fail "the summary is not green"
e2e_screen_colours | sed -n 21p | grep -q $'\e\\[[0-9;]*41[;m]' || e2e_fail "the question box is not red"

# Keys other than y and n change nothing: after x, Enter and Space the n
# declines the printing, and the question box stands alone on a cleared
# screen, waiting for its own key (none of the ignored ones answered it).
e2e_type "x"
e2e_keys Enter Space
e2e_type "n"
e2e_wait_for "Another Analysis Y/N:"
e2e_expect_at 22 28 "║ Another Analysis Y/N: ║"
[[ "$(e2e_screen | grep -c '[^ ]')" == 3 ]] || e2e_fail "the screen is not empty above the box"
[[ ! -e "$e2e_work/status" ]] || e2e_fail "the program ended at the question"

# Y starts again at the INCOME screen, on a fresh budget without income.
e2e_type "Y"
e2e_wait_for "Number of weekly pay checks:"
e2e_expect_at 1 36 "INCOME"
e2e_expect_at 9 20 "Number of weekly pay checks:"
e2e_answer "Number of weekly pay checks:" 0
e2e_answer "Number of semi-weekly pay checks:" 0
e2e_answer "Number of monthly pay checks:" 0
e2e_answer "Any other sources of income Y/N:" n
e2e_wait_for "Fixed Monthly Expenses"
fixed_expenses "Food: " 300
e2e_answer "Other Regular Monthly Expenses (except loans)" "E,0"
e2e_answer "Number of weekly loan payments (Max. 10):" 0
e2e_answer "Number of monthly loan payments (Max. 10):" 0
e2e_answer "Number of other loan payments (Max. 10):" 0
e2e_wait_for "Do you want a printed analysis Y/N"
e2e_expect_at 8 56 "\$      0.00"
e2e_expect_at 13 16 "Deficit:"
e2e_expect_at 13 56 "\$   -300.00"
e2e_wait_row 16 "No surplus percentage can be given without take home income."

e2e_type "n"
e2e_wait_for "Another Analysis Y/N:"
e2e_type "N"
e2e_expect_clean_exit
