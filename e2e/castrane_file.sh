# castrane printing to LPT1=file:PATH: the run's reports in one plain-text
# file, byte for byte what a printer path receives. A folder that is not
# there yet is DEVICE NOT READY, and ENTER prints once it is made; a second
# report in the same run is added to the first; a file from an earlier run
# is replaced at the new run's first report; no temporary file stays behind.
source "$(dirname "$0")/lib.sh"

source "$(dirname "$0")/castrane_example.sh"

folder="$e2e_work/reports"
report="$folder/castrane.txt"
expected_report >"$e2e_work/one"
cat "$e2e_work/one" "$e2e_work/one" >"$e2e_work/two"
expect_file() {
  cmp "$e2e_work/$1" "$report" || {
    od -c "$report" | head -20 >&2
    e2e_fail "the file does not hold $1 report(s)"
  }
  [[ "$(ls -A "$folder")" == castrane.txt ]] || e2e_fail "left in the folder: $(ls -A "$folder")"
}

e2e_start castrane "LPT1=file:$report"
print_worked_example
e2e_wait_for "DEVICE NOT READY. FIX AND PRESS ENTER."
mkdir "$folder"
e2e_keys Enter
e2e_wait_for "Press ENTER to continue"
expect_file one
print_again
e2e_wait_for "Press ENTER to continue"
expect_file two
finish_after_report

# The next run starts the file afresh.
keep=$(mktemp -d)
mv "$folder" "$keep/reports"
e2e_cleanup
e2e_setup
folder="$e2e_work/reports"
report="$folder/castrane.txt"
mv "$keep/reports" "$folder"
rmdir "$keep"
expected_report >"$e2e_work/one"
e2e_start castrane "LPT1=file:$report"
print_worked_example
e2e_wait_for "Press ENTER to continue"
expect_file one
finish_after_report
