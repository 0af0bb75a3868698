# castrane printing to device paths that are not (yet) a printer, in a real
# terminal: a missing path is DEVICE NOT READY until the file is made, and
# is never created; a directory and the program's own terminal are no
# printer at all (the fatal report for "Device unavailable").
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/castrane_example.sh"

# A printer switched off has no device node: the message below the notice,
# asked again while the path is missing; made, ENTER prints the report.
missing="$e2e_work/usb-lp0"
e2e_start castrane "LPT1=$missing"
print_worked_example
e2e_wait_for "DEVICE NOT READY. FIX AND PRESS ENTER."
e2e_expect_at 13 1 "DEVICE NOT READY. FIX AND PRESS ENTER."
e2e_keys Enter
e2e_wait_row 14 "DEVICE NOT READY. FIX AND PRESS ENTER."
[[ ! -e "$missing" ]] || e2e_fail "the printer path was created"
: >"$missing"
e2e_keys Enter
finish_after_report
expect_printed "$missing"

for printer in folder /dev/tty; do
  e2e_cleanup
  e2e_setup
  if [[ $printer == folder ]]; then
    printer="$e2e_work/folder"
    mkdir "$printer"
  fi
  e2e_start castrane "LPT1=$printer"
  print_worked_example
  e2e_wait_for "Hit any key to return to system"
  e2e_row 14 | grep -qE '^Device unavailable in line [0-9]+ of module castrane at address [0-9A-F]{4}:[0-9A-F]{4}$' ||
    e2e_fail "LPT1=$printer: the fatal report does not name Device unavailable"
  sleep 0.7
  e2e_type "q"
  e2e_expect_clean_exit
done
