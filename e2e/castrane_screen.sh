# castrane in a real terminal: the title screen, the worked example reported
# on the screen with its four red-on-white rows, "y" starting again at an
# empty first screen, and "N" ending the program cleanly.
source "$(dirname "$0")/lib.sh"

source "$(dirname "$0")/castrane_example.sh"
row_reads() {
  local row=$1 text=$2 shown
  shown=$(e2e_row "$row" | sed 's/ *$//')
  [[ "$shown" == "$text" ]] || e2e_fail "row $row: expected '$text', found '$shown'"
}
red_on_white() {
  local line
  line=$(e2e_screen_colours | sed -n "${1}p")
  grep -q $'\e\\[[0-9;]*31[;m]' <<<"$line" && grep -q $'\e\\[[0-9;]*47[;m]' <<<"$line" ||
    e2e_fail "row $1 is not red on white"
}

e2e_start castrane
e2e_wait_for "Press SpaceBar to continue"
e2e_expect_at 11 36 "CASTRANE"
e2e_expect_at 13 35 "Version 1.2"
e2e_type " "
enter_worked_example
e2e_expect_at 12 25 "ANALYZING DATA.....PLEASE WAIT"
e2e_type "S"
e2e_wait_for "Press ENTER to continue"

row_reads 1 "$(printf '%22s1990%8s1991%8s1992%8s1993%8s1994' '' '' '' '' '')"
row_reads 2 ""
row_reads 3 'Sales:            $ 100000.00 $ 110000.00 $ 121000.00 $ 133100.00 $ 146410.00'
row_reads 4 'Cost of Goods:    $  48000.00 $  52800.00 $  58080.00 $  63888.00 $  70276.80'
row_reads 5 'Gross Profit:     $  52000.00 $  57200.00 $  62920.00 $  69212.00 $  76133.20'
row_reads 6 'Depreciation:     $   5000.00 $   5000.00 $   5000.00 $   5000.00 $   5000.00'
row_reads 7 'Gen/Admin. Cost:  $  33000.00 $  36300.00 $  39930.00 $  43923.00 $  48315.30'
row_reads 8 'Fixed Costs:      $  38000.00 $  41300.00 $  44930.00 $  48923.00 $  53315.30'
row_reads 9 ""
row_reads 10 'Interest on Debt: $   6729.09 $   6311.05 $   5715.71 $   4908.06 $   3847.53'
row_reads 11 'Before Tax Profit:$   7270.91 $   9588.95 $  12274.29 $  15380.94 $  18970.37'
row_reads 12 'Taxes:            $   2035.85 $   2684.91 $   3436.80 $   4306.66 $   5311.70'
row_reads 13 'Net Profit:       $   5235.06 $   6904.04 $   8837.49 $  11074.28 $  13658.67'
row_reads 14 ""
row_reads 15 'Operating Cash:   $  10235.06 $  11904.04 $  13837.49 $  16074.28 $  18658.67'
row_reads 16 'Change in Capital:$   3000.00 $   3300.00 $   3630.00 $   3993.00 $   4392.30'
row_reads 17 'Capital Expense:  $   5300.00 $   5618.00 $   5955.08 $   6312.38 $   6691.13'
row_reads 18 'Debt Reduction:   $   1935.06 $   2986.04 $   4252.41 $   5768.90 $   7575.24'
row_reads 19 'Remaining Debt:   $  48064.94 $  45078.90 $  40826.49 $  35057.59 $  27482.35'
row_reads 20 ""
e2e_expect_at 21 28 "╔═════════════════════════╗"
e2e_expect_at 22 28 "║ Press ENTER to continue ║"
e2e_expect_at 23 28 "╚═════════════════════════╝"
for row in 5 11 13 19; do red_on_white "$row"; done

# Only ENTER leaves the report: the x before it is thrown away, not taken
# as the answer to the question (which would end the program at once), and
# the question waits for its own key.
e2e_type "x"
e2e_keys Enter
e2e_wait_for "Another Analysis Y/N:"
e2e_expect_at 12 28 "║ Another Analysis Y/N: ║"
[[ ! -e "$e2e_work/status" ]] || e2e_fail "the program ended at the question"

# y: the questions again, on an empty screen.
e2e_type "y"
e2e_wait_for "Estimated starting sales: \$"
e2e_expect_at 5 10 "Estimated starting sales: \$"
[[ "$(e2e_screen | grep -c '[^ ]')" == 1 ]] || e2e_fail "the first screen is not empty after a restart"

enter_worked_example
e2e_type "S"
e2e_wait_for "Press ENTER to continue"
row_reads 19 'Remaining Debt:   $  48064.94 $  45078.90 $  40826.49 $  35057.59 $  27482.35'
e2e_keys Enter
e2e_wait_for "Another Analysis Y/N:"
e2e_type "N"
e2e_expect_clean_exit
