# castrane printing through a private CUPS spooler that stops answering:
# frozen (SIGSTOP), it still takes connections and never answers them. At
# the open and at a later submission the report shows DEVICE NOT READY once
# the stall limit of 30 s has passed without an answer, not minutes later
# and not as the end of the program; once the spooler runs again, ENTER
# prints one whole job.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups_lib.sh"
source "$(dirname "$0")/castrane_example.sh"

stall_limit=30
# DEVICE NOT READY on the row, a few seconds past the stall limit at most.
expect_not_ready_after_stall() {
  e2e_wait_row "$1" "DEVICE NOT READY. FIX AND PRESS ENTER." $((stall_limit + 8))
}

# At the open: the spooler is frozen before the report.
kill -STOP "$cups_pid"
e2e_start castrane "${cups_env[@]}" LPT1=cups-raw:raw
print_worked_example
expect_not_ready_after_stall 13
kill -CONT "$cups_pid"
e2e_keys Enter
finish_after_report
expect_printed "$(cups_only_job)"

# At a later submission: the queue rejects the first one; the spooler is
# frozen while the message waits, so the retry finds it not answering.
e2e_cleanup
e2e_setup
rm -f "$cups_jobs"/job-* "$cups_jobs"/options-*
cups_admin cupsreject raw
e2e_start castrane "${cups_env[@]}" LPT1=cups-raw:raw
print_worked_example
e2e_wait_row 1 "DEVICE NOT READY. FIX AND PRESS ENTER."
cups_admin cupsaccept raw
kill -STOP "$cups_pid"
e2e_keys Enter
expect_not_ready_after_stall 2
kill -CONT "$cups_pid"
e2e_keys Enter
finish_after_report
expect_printed "$(cups_only_job)"
