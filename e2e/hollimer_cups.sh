# hollimer printing through a private CUPS spooler's raw queue: the budget
# arrives byte for byte, as one job, while the printing notice stays.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cups_lib.sh"
source "$(dirname "$0")/hollimer_example.sh"

e2e_start hollimer "${cups_env[@]}" LPT1=cups-raw:raw
print_budget
e2e_wait_for "Another Analysis Y/N:"
e2e_expect_at 12 28 "Please wait......Printing"
expect_printed "$(cups_only_job)"
e2e_type "N"
e2e_expect_clean_exit
