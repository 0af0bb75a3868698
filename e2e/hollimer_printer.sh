# hollimer's printed budget in a real terminal, the printer being a file named
# by LPT1: a budget printed byte for byte; then a printer that is full
# (/dev/full behind a link), asked for until the link points at paper.
source "$(dirname "$0")/lib.sh"

source "$(dirname "$0")/hollimer_example.sh"
finish() {
  e2e_wait_for "Another Analysis Y/N:"
  e2e_expect_at 12 28 "Please wait......Printing"
  e2e_type "N"
  e2e_expect_clean_exit
}

# A printer that works. The device is never created: the file exists first.
e2e_start hollimer "LPT1=$e2e_paper"
print_budget
e2e_wait_for "Another Analysis Y/N:"
expect_printed "$e2e_paper"
finish
e2e_cleanup

# A full printer: the message below the printing notice; ENTER without a fix
# asks again one row lower; after the link points at paper, the whole report.
e2e_setup
e2e_full_printer
e2e_start hollimer "LPT1=$e2e_printer_link"
print_budget
e2e_wait_for "DEVICE NOT READY. FIX AND PRESS ENTER."
e2e_expect_at 12 28 "Please wait......Printing"
e2e_expect_at 13 1 "DEVICE NOT READY. FIX AND PRESS ENTER."
e2e_keys Enter
e2e_wait_row 14 "DEVICE NOT READY. FIX AND PRESS ENTER."
e2e_fix_printer
e2e_keys Enter
e2e_wait_for "Another Analysis Y/N:"
expect_printed "$e2e_paper"
finish
