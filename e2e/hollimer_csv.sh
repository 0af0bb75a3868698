# hollimer with --csv FILE in a real terminal, the file read back with
# Python's csv module: a printed budget whose every line with an amount is a
# row equal to the paper's to the cent, with expense names that must be
# quoted or kept from a spreadsheet's formulas; then the same budget not
# printed, whose rows are the same and whose paper stays as it was.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/hollimer_example.sh"

kept=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$kept"' EXIT
figures="$kept/budget.csv"

read_figures() { python3 "$(dirname "$0")/read_figures.py" "$@" || e2e_fail "the file of figures cannot be read"; }

# Names that a file must quote (a comma, a quote), that a spreadsheet would
# take for a formula (=, -), and an amount below zero, which is a number.
other_expenses=('"Smith, J.",10' 'He said "no",20' '=1+1,30' '-x,5' 'Refund,-5')

# From the INCOME screen to the print question: a check of 2000, a rent of
# 1500 and the other expenses above.
enter_budget() {
  e2e_answer "Number of weekly pay checks:" 0
  e2e_answer "Number of semi-weekly pay checks:" 0
  e2e_answer "Number of monthly pay checks:" 1
  e2e_answer "Any other sources of income Y/N:" N
  e2e_answer "Amount # 1 ?" 2000
  e2e_wait_for "Fixed Monthly Expenses"
  enter_fixed_expenses 1500
  e2e_wait_for "Other Regular Monthly Expenses (except loans)"
  local row=12 entry
  for entry in "${other_expenses[@]}" "E,0"; do
    e2e_wait_from $((row++)) 26 "Expense,Amount:"
    e2e_type "$entry"
    e2e_keys Enter
  done
  e2e_answer "Number of weekly loan payments (Max. 10):" 0
  e2e_answer "Number of monthly loan payments (Max. 10):" 0
  e2e_answer "Number of other loan payments (Max. 10):" 0
  e2e_wait_for "Do you want a printed analysis Y/N"
}

# Each line of the paper with an amount, "item|amount" as the file holds it
# once read: the text before the amount, trimmed, and the amount without its
# "$"; a name that starts as a formula would is kept from being one.
items_of_paper() {
  tr -d '\r\f' <"$e2e_paper" | grep -F '$' |
    sed -E 's/^(.*[^ ]) *\$ *([^ ]+)$/\1|\2/' | sed -E "s/^([=-])/'\\1/"
}

e2e_start --args "--csv $figures" hollimer "LPT1=$e2e_paper"
e2e_wait_for "Press SpaceBar to continue"
e2e_type " "
enter_budget
e2e_type "y"
e2e_wait_for "Turn on printer and press ENTER"
e2e_keys Enter
e2e_wait_for "Another Analysis Y/N:"
read_figures "$figures" >"$e2e_work/read"
[[ "$(head -n 1 "$e2e_work/read")" == "analysis|section|item|monthly" ]] || e2e_fail "header: $(head -n 1 "$e2e_work/read")"
grep '^1|' "$e2e_work/read" | grep -v '|Surplus is approximately' | cut -d '|' -f 3- >"$e2e_work/items"
items_of_paper >"$e2e_work/expected"
diff "$e2e_work/expected" "$e2e_work/items" >&2 || e2e_fail "the rows differ from the printed budget"
percentage=$(tr -d '\r' <"$e2e_paper" | sed -n 's/^Surplus is approximately: *\(-\?[0-9]*\) %.*/\1/p')
grep -qxF "1|summary|Surplus is approximately: % of take home income. 10% is reasonable.|$percentage" \
  "$e2e_work/read" || e2e_fail "the percentage is not the paper's $percentage"
for row in '1|expenses|Smith, J.|10.00' '1|expenses|He said "no"|20.00' "1|expenses|'=1+1|30.00" \
  "1|expenses|'-x|5.00" '1|expenses|Refund|-5.00' '1|income|Total Monthly Pay Checks:|2000.00' \
  '1|summary|Monthly Surplus:|440.00'; do
  grep -qxF -- "$row" "$e2e_work/read" || e2e_fail "no row $row in $(cat "$e2e_work/read")"
done
# As the file holds them: quoted only where they must be.
for line in '1,expenses,"Smith, J.",10.00' '1,expenses,"He said ""no""",20.00' "1,expenses,'=1+1,30.00" \
  "1,expenses,'-x,5.00" '1,expenses,Refund,-5.00'; do
  grep -qxF -- "$line"$'\r' "$figures" || e2e_fail "the file lacks the line $line"
done

# The same budget again, not printed: the same rows, and no more paper.
cp "$e2e_paper" "$kept/paper"
e2e_type "y"
enter_budget
e2e_type "n"
e2e_wait_for "Another Analysis Y/N:"
cmp -s "$kept/paper" "$e2e_paper" || e2e_fail "the budget not asked for was printed"
read_figures "$figures" >"$e2e_work/read"
diff <(grep '^1|' "$e2e_work/read" | cut -d '|' -f 2-) <(grep '^2|' "$e2e_work/read" | cut -d '|' -f 2-) >&2 ||
  e2e_fail "the budget not printed has other rows"
e2e_type "n"
e2e_expect_clean_exit
