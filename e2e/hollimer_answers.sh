# hollimer with --answers FILE in a real terminal: a first run types a budget
# with a weekly and a monthly loan, whose entries are asked with the same
# prompt, and saves it; a second run answered with ENTER alone shows each
# saved answer in its line and prints the same report; a third, after the
# rent is edited in the file by hand, adds a weekly loan on the screen: the
# first weekly loan and the monthly one keep their own answers.
source "$(dirname "$0")/lib.sh"

kept=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$kept"' EXIT
answers="$kept/budget.txt"

labels=("Alimony: " "Auto insurance: " "Bank account charges: " "Bus/Taxi fares: "
  "Child care: " "Child support: " "Cigarettes,Tobacco,Etc: " "Clothing: "
  "Contributions/gifts: " "Dues: " "Electricity: " "Entertainment: " "Heating: "
  "Gas,Oil,Auto repairs: " "Food: " "Health insurance/Medical costs: " "Home maintenance: "
  "Laundry/Cleaning: " "Life insurance: " "Newspapers/Magazines: " "Personal allowances: "
  "Rent/mortgage: " "Taxes: " "Telephone: " "Water/Sewer/Garbage: ")

start() {
  e2e_start --args "--answers $answers" hollimer "LPT1=$e2e_paper"
  e2e_wait_for "Press SpaceBar to continue"
  e2e_type " "
}
# Waits for the question showing its saved answer, and keeps it with ENTER.
keep() {
  e2e_wait_for "$1$2"
  e2e_keys Enter
}
print_and_finish() {
  e2e_wait_for "Do you want a printed analysis Y/N"
  e2e_type "y"
  e2e_wait_for "Turn on printer and press ENTER"
  e2e_keys Enter
  e2e_wait_for "Another Analysis Y/N:"
  e2e_type "N"
  e2e_expect_clean_exit
}
# A line of the printed report: the text, then the amount at column 35.
expect_printed_line() {
  tr -d '\r' <"$e2e_paper" | grep -qxF "$(printf '%-34s%s' "$1" "$2")" ||
    { od -c "$e2e_paper" | head -60 >&2; e2e_fail "the report lacks '$1 $2'"; }
}

# First run: typed.
start
e2e_answer "Number of weekly pay checks:" 0
e2e_answer "Number of semi-weekly pay checks:" 0
e2e_answer "Number of monthly pay checks:" 1
e2e_answer "Any other sources of income Y/N:" N
e2e_answer "Amount # 1 ?" 5000
for label in "${labels[@]}"; do
  [[ "$label" == "Rent/mortgage: " ]] && e2e_answer "$label\$" 1500 || e2e_answer "$label\$" 0
done
e2e_answer "Other Regular Monthly Expenses (except loans)" "E,0"
e2e_answer "Number of weekly loan payments (Max. 10):" 1
e2e_answer "Number of monthly loan payments (Max. 10):" 1
e2e_answer "Number of other loan payments (Max. 10):" 0
e2e_wait_for "List weekly loan payments"
e2e_answer "# 1 Source,Amount:" "Car,50"
e2e_wait_for "List monthly loan payments"
e2e_answer "# 1 Source,Amount:" "House,900"
print_and_finish
expect_printed_line "Car" "\$    200.00"
expect_printed_line "House" "\$    900.00"
expect_printed_line "Rent/mortgage: " "\$   1500.00"
cp "$e2e_paper" "$kept/first_report"
grep -qxF '[Weekly loan payments] "Source,Amount: " Car,50' "$answers" || e2e_fail "$(cat "$answers")"
grep -qxF '[Monthly loan payments] "Source,Amount: " House,900' "$answers" || e2e_fail "$(cat "$answers")"
e2e_cleanup

# ENTER at every saved answer of the income and the expenses, checking each,
# with the rent that the file holds.
keep_income_and_expenses() {
  keep "Number of weekly pay checks:" 0
  keep "Number of semi-weekly pay checks:" 0
  keep "Number of monthly pay checks:" 1
  keep "Any other sources of income Y/N:" N
  keep "Amount # 1 ? " 5000
  for label in "${labels[@]}"; do
    [[ "$label" == "Rent/mortgage: " ]] && keep "$label\$" "$1" || keep "$label\$" 0
  done
  keep "Expense,Amount: " "E,0"
}

# Second run: ENTER alone, the same report.
e2e_setup
start
keep_income_and_expenses 1500
keep "Number of weekly loan payments (Max. 10): " 1
keep "Number of monthly loan payments (Max. 10): " 1
keep "Number of other loan payments (Max. 10): " 0
keep "# 1 Source,Amount: " "Car,50"
keep "# 1 Source,Amount: " "House,900"
print_and_finish
cmp "$kept/first_report" "$e2e_paper" || e2e_fail "the report of the saved answers differs"
e2e_cleanup

# Third run: the rent edited in the file, one weekly loan more on the screen.
sed -i 's|^\[Rent/mortgage: \] "\$" 1500$|[Rent/mortgage: ] "$" 1400|' "$answers"
e2e_setup
start
keep_income_and_expenses 1400
e2e_wait_for "Number of weekly loan payments (Max. 10): 1"
e2e_keys Escape
e2e_wait_from 7 10 "Number of weekly loan payments (Max. 10):"
e2e_type "2"
e2e_keys Enter
keep "Number of monthly loan payments (Max. 10): " 1
keep "Number of other loan payments (Max. 10): " 0
keep "# 1 Source,Amount: " "Car,50"
e2e_wait_from 12 25 "# 2 Source,Amount:"
e2e_type "Boat,20"
e2e_keys Enter
keep "# 1 Source,Amount: " "House,900"
print_and_finish
expect_printed_line "Car" "\$    200.00"
expect_printed_line "Boat" "\$     80.00"
expect_printed_line "House" "\$    900.00"
expect_printed_line "Rent/mortgage: " "\$   1400.00"
[[ "$(grep -c '^\[Weekly loan payments\] ' "$answers")" == 2 ]] || e2e_fail "$(cat "$answers")"
grep -qxF '[Weekly loan payments] "Source,Amount: " Boat,20' "$answers" || e2e_fail "$(cat "$answers")"
grep -qxF '[Monthly loan payments] "Source,Amount: " House,900' "$answers" || e2e_fail "$(cat "$answers")"
