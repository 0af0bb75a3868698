# castrane's printed report in a real terminal, the printer being a file
# named by LPT1: the worked example byte for byte; a printer that is full
# (/dev/full behind a link) asked for until the link points at paper; and a
# file-size limit that makes the write fail with the fatal report.
source "$(dirname "$0")/lib.sh"

source "$(dirname "$0")/castrane_example.sh"
# Up to the printing: the title, the answers, P and ENTER at the printer box.
print_worked_example() {
  e2e_wait_for "Press SpaceBar to continue"
  e2e_type " "
  enter_worked_example
  e2e_type "P"
  e2e_wait_for "Turn on printer and press ENTER"
  e2e_keys Enter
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
finish() {
  e2e_wait_for "Press ENTER to continue"
  e2e_keys Enter
  e2e_wait_for "Another Analysis Y/N:"
  e2e_type "n"
  e2e_expect_clean_exit
}

# A printer that works. The device is never created: the file exists first.
e2e_start castrane "LPT1=$e2e_paper"
print_worked_example
e2e_wait_for "Press ENTER to continue"
[[ "$(e2e_screen | grep -c '[^ ]')" == 3 ]] || e2e_fail "the screen is not empty under the box"
expect_printed "$e2e_paper"
finish
e2e_cleanup

# A full printer: the message at the top left, then after ENTER the whole
# report on the paper the link now points at.
e2e_setup
e2e_full_printer
e2e_start castrane "LPT1=$e2e_printer_link"
print_worked_example
e2e_wait_for "DEVICE NOT READY. FIX AND PRESS ENTER."
e2e_expect_at 1 1 "DEVICE NOT READY. FIX AND PRESS ENTER."
e2e_fix_printer
e2e_keys Enter
e2e_wait_for "Press ENTER to continue"
expect_printed "$e2e_paper"
finish
e2e_cleanup

# A write beyond the file-size limit is a device I/O error, which castrane
# does not recover: the fatal report, a key, and the end.
e2e_setup
e2e_start --before 'ulimit -f 1' castrane "LPT1=$e2e_paper"
print_worked_example
e2e_wait_for "Hit any key to return to system"
e2e_expect_at 2 1 "Device I/O error in line "
e2e_row 2 | grep -qE '^Device I/O error in line [0-9]+ of module castrane at address [0-9A-F]{4}:[0-9A-F]{4}$' ||
  e2e_fail "the fatal report does not name the error and its place"
e2e_expect_at 4 1 "Hit any key to return to system"
printed=$(stat -c %s "$e2e_paper")
((printed > 0 && printed <= 1024)) || e2e_fail "$printed bytes printed under a limit of 1024"
sleep 0.7
e2e_type "q"
e2e_expect_clean_exit
