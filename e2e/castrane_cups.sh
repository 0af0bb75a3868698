# castrane printing through a private CUPS spooler: the worked example
# arrives byte for byte through a raw queue and as one page of 80 columns
# through a PDF queue (the spooler's default, LPT1 unset); the options saved
# with lpoptions go with the job; a queue that rejects jobs, a spooler that
# went away and one that cannot be reached show DEVICE NOT READY, and the
# retry sends exactly one whole job; no such queue (named by LPT1, PRINTER
# or LPDEST) and a refused job end with the fatal report.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups_lib.sh"
source "$(dirname "$0")/castrane_example.sh"

fresh_run() {
  e2e_cleanup
  e2e_setup
  rm -f "$cups_jobs"/job-* "$cups_jobs"/options-*
}
# The fatal report's first row, and the error it names.
expect_fatal() {
  e2e_wait_for "Hit any key to return to system"
  e2e_row "$1" | grep -qE "^$2 in line [0-9]+ of module castrane at address [0-9A-F]{4}:[0-9A-F]{4}\$" ||
    e2e_fail "the fatal report does not name '$2' on row $1"
  sleep 0.7
  e2e_type "q"
  e2e_expect_clean_exit
}

# The raw queue gets the device bytes unchanged, as one job.
e2e_start castrane "${cups_env[@]}" LPT1=cups-raw:raw
print_worked_example
finish_after_report
expect_printed "$(cups_only_job)"

# Nothing set: the spooler's default queue, here the PDF printer. One page,
# the table's lines each on one line of it, reaching across the page.
fresh_run
cups_admin lpadmin -d pdf
e2e_start castrane "${cups_env[@]}"
print_worked_example
finish_after_report
cups_wait_idle
[[ "$(cups_pdf_pages)" == 1 ]] || e2e_fail "the PDF has $(cups_pdf_pages) pages, not 1"
read -r lines right width < <(cups_pdf_ink)
((lines == 16)) || e2e_fail "the page shows $lines lines of text, not the 16 of the report"
((right * 10 > width * 7)) || e2e_fail "the text ends at $right of $width pixels: not across the page"

# A queue that rejects jobs: DEVICE NOT READY at the top left; ENTER while it
# still rejects asks again; once it accepts, ENTER sends one whole job.
fresh_run
cups_admin cupsreject raw
e2e_start castrane "${cups_env[@]}" LPT1=cups-raw:raw
print_worked_example
e2e_wait_for "DEVICE NOT READY. FIX AND PRESS ENTER."
e2e_expect_at 1 1 "DEVICE NOT READY. FIX AND PRESS ENTER."
e2e_keys Enter
e2e_wait_row 2 "DEVICE NOT READY. FIX AND PRESS ENTER."
cups_admin cupsaccept raw
e2e_keys Enter
finish_after_report
expect_printed "$(cups_only_job)"

# The spooler goes away while the message waits, and comes back: DEVICE NOT
# READY until it is there again, then one whole job.
fresh_run
cups_admin cupsreject raw
e2e_start castrane "${cups_env[@]}" LPT1=cups-raw:raw
print_worked_example
e2e_wait_for "DEVICE NOT READY. FIX AND PRESS ENTER."
cups_stop
e2e_keys Enter
e2e_wait_row 2 "DEVICE NOT READY. FIX AND PRESS ENTER."
cups_start
cups_admin cupsaccept raw
e2e_keys Enter
finish_after_report
expect_printed "$(cups_only_job)"

# A job the spooler refuses for good (this user may not print there) is a
# device I/O error, which castrane does not recover. The report had cleared
# the screen.
fresh_run
cups_admin lpadmin -p raw -u "deny:$(id -un)"
e2e_start castrane "${cups_env[@]}" LPT1=cups-raw:raw
print_worked_example
expect_fatal 2 "Device I/O error"
cups_admin lpadmin -p raw -u allow:all
[[ "$(cups_job_count)" == 0 ]] || e2e_fail "a refused job printed"

# The options saved with lpoptions go with the job, for a queue, an instance
# and the default, as lp sends them; 12 characters an inch only where no
# pitch was saved. Each case: LPT1 (empty for unset), the lpoptions line,
# the options the job must carry.
saved_options_cases=(
  "cups:raw/big|Dest raw/big page-left=99|page-left=99 cpi=12"
  "cups:raw|Dest raw cpi=15 page-top=50|cpi=15 page-top=50"
  "|Default raw/big page-left=77|page-left=77 cpi=12"
)
mkdir -p "$cups_dir/home/.cups"
for case in "${saved_options_cases[@]}"; do
  IFS='|' read -r lpt1 saved expected <<<"$case"
  fresh_run
  printf '%s\n' "$saved" >"$cups_dir/home/.cups/lpoptions"
  e2e_start castrane "${cups_env[@]}" ${lpt1:+"LPT1=$lpt1"}
  print_worked_example
  finish_after_report
  options=" $(cups_only_job_options) "
  for option in $expected; do
    [[ "$options" == *" $option "* ]] || e2e_fail "LPT1='$lpt1', '$saved': no $option among the job's options:$options"
  done
done
rm "$cups_dir/home/.cups/lpoptions"

# A spooler that cannot be reached, stopped (its socket gone) or refusing
# the connection (a socket nobody listens on): DEVICE NOT READY below the
# printing notice; once the spooler runs, ENTER prints one whole job.
for way in stopped refusing; do
  fresh_run
  cups_stop
  if [[ $way == refusing ]]; then
    perl -MIO::Socket::UNIX -e 'IO::Socket::UNIX->new(Local => $ARGV[0], Listen => 1) or die "$!\n"' \
      "$cups_dir/cups.sock"
  fi
  e2e_start castrane "${cups_env[@]}" LPT1=cups-raw:raw
  print_worked_example
  e2e_wait_row 13 "DEVICE NOT READY. FIX AND PRESS ENTER."
  rm -f "$cups_dir/cups.sock"
  cups_start
  # Answered only once the restarted spooler takes requests.
  cups_admin cupsaccept raw
  e2e_keys Enter
  finish_after_report
  expect_printed "$(cups_only_job)"
done

# No such queue, whether LPT1 names it or, with LPT1 unset, PRINTER or
# LPDEST: there is no printer, known at the open, below the printing notice.
for setting in "LPT1=cups:nosuch" "PRINTER=nosuch" "LPDEST=nosuch"; do
  fresh_run
  e2e_start castrane "${cups_env[@]}" "$setting"
  print_worked_example
  expect_fatal 14 "Device unavailable"
done
