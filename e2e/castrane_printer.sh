# castrane's printed report in a real terminal, the printer being a file
# named by LPT1: the worked example byte for byte; a printer that is full
# (/dev/full behind a link) asked for until the link points at paper; and a
# file-size limit that makes the write fail with the fatal report.
source "$(dirname "$0")/lib.sh"

source "$(dirname "$0")/castrane_example.sh"

# A printer that works. The device is never created: the file exists first.
e2e_start castrane "LPT1=$e2e_paper"
print_worked_example
e2e_wait_for "Press ENTER to continue"
[[ "$(e2e_screen | grep -c '[^ ]')" == 3 ]] || e2e_fail "the screen is not empty under the box"
expect_printed "$e2e_paper"
finish_after_report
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
finish_after_report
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
