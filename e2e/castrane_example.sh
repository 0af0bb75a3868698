# The worked example of the projection, typed at castrane's two question
# screens, and its printed report; shared by the castrane pty tests, which
# source lib.sh first.
# With an argument, that first year instead of 1990.
enter_worked_example() {
  e2e_answer "Estimated starting sales: \$" 100000
  e2e_answer "Sales turns over Cash Ex: 3:" 3
  e2e_answer "yearly depreciation: \$" 5000
  e2e_answer "last year's debt: \$" 50000
  e2e_answer "(Ex: 1.10 = 10%):" 1.10
  e2e_answer "sold (Ex: .48 = 48%):" .48
  e2e_answer "(Ex: .33 = 33%):" .33
  e2e_answer "Interest on debt (Ex: .14 = 14%):" .14
  e2e_answer "Tax on profit (Ex: .28 = 28%):" .28
  e2e_answer "Inflation rate (Ex: 1.06 = 6%):" 1.06
  e2e_answer "cover (Ex: 1990):" "${1:-1990}"
  e2e_wait_for "Send output to [S]creen or [P]rinter"
}

# Up to the printing: the title, the answers, P and ENTER at the printer box.
print_worked_example() {
  e2e_wait_for "Press SpaceBar to continue"
  e2e_type " "
  enter_worked_example
  e2e_type "P"
  e2e_wait_for "Turn on printer and press ENTER"
  e2e_keys Enter
}
# From the continue box after a report to the next one printed in the same
# run: Y at the question, the answers again, P and ENTER at the printer box.
print_again() {
  e2e_keys Enter
  e2e_wait_for "Another Analysis Y/N:"
  e2e_type "y"
  enter_worked_example
  e2e_type "P"
  e2e_wait_for "Turn on printer and press ENTER"
  e2e_keys Enter
}
# After the report: the continue box, N at the question, and a clean end.
finish_after_report() {
  e2e_wait_for "Press ENTER to continue"
  e2e_keys Enter
  e2e_wait_for "Another Analysis Y/N:"
  e2e_type "n"
  e2e_expect_clean_exit
}

# The bytes the printer should get: the heading runs to column 80, where the
# printer ends the line, and its last blank stands on a line of its own; each
# row ends with a blank in column 78; the form feed follows the last row.
expected_report() {
  printf '%22s1990%8s1991%8s1992%8s1993%8s1994%6s\r\n \r\n' '' '' '' '' '' ''
  printf '%-18s%s \r\n' \
    'Sales:' '$ 100000.00 $ 110000.00 $ 121000.00 $ 133100.00 $ 146410.00' \
    'Cost of Goods:' '$  48000.00 $  52800.00 $  58080.00 $  63888.00 $  70276.80' \
    'Gross Profit:' '$  52000.00 $  57200.00 $  62920.00 $  69212.00 $  76133.20' \
    'Depreciation:' '$   5000.00 $   5000.00 $   5000.00 $   5000.00 $   5000.00' \
    'Gen/Admin. Cost:' '$  33000.00 $  36300.00 $  39930.00 $  43923.00 $  48315.30' \
    'Fixed Costs:' '$  38000.00 $  41300.00 $  44930.00 $  48923.00 $  53315.30'
  printf '\r\n'
  printf '%-18s%s \r\n' \
    'Interest on Debt:' '$   6729.09 $   6311.05 $   5715.71 $   4908.06 $   3847.53' \
    'Before Tax Profit:' '$   7270.91 $   9588.95 $  12274.29 $  15380.94 $  18970.37' \
    'Taxes:' '$   2035.85 $   2684.91 $   3436.80 $   4306.66 $   5311.70' \
    'Net Profit:' '$   5235.06 $   6904.04 $   8837.49 $  11074.28 $  13658.67'
  printf '\r\n'
  printf '%-18s%s \r\n' \
    'Operating Cash:' '$  10235.06 $  11904.04 $  13837.49 $  16074.28 $  18658.67' \
    'Change in Capital:' '$   3000.00 $   3300.00 $   3630.00 $   3993.00 $   4392.30' \
    'Capital Expense:' '$   5300.00 $   5618.00 $   5955.08 $   6312.38 $   6691.13' \
    'Debt Reduction:' '$   1935.06 $   2986.04 $   4252.41 $   5768.90 $   7575.24'
  printf '%-18s%s \f\r\n' \
    'Remaining Debt:' '$  48064.94 $  45078.90 $  40826.49 $  35057.59 $  27482.35'
}
expect_printed() {
  expected_report >"$e2e_work/expected"
  cmp "$e2e_work/expected" "$1" || {
    echo "--- printed ---" >&2
    od -c "$1" | head -40 >&2
    e2e_fail "the printed report differs"
  }
}
