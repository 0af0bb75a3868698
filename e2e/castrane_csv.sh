# castrane with --csv FILE in a real terminal, the file read back with
# Python's csv module: a printed report and a report on the screen of other
# years, each row's five amounts equal to the report's to the cent under the
# right years; a second run in the semicolon dialect that replaces the file
# and keeps its mode; and a file that cannot be written, told under the box
# until ENTER writes it once its folder is there.
source "$(dirname "$0")/lib.sh"

source "$(dirname "$0")/castrane_example.sh"

# The files outlive each run's work folder.
kept=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$kept"' EXIT
figures="$kept/projection.csv"

read_figures() { python3 "$(dirname "$0")/read_figures.py" "$@" || e2e_fail "the file of figures cannot be read"; }

# The report's rows (from the paper or the screen: label in columns 1 to 18,
# then five amounts) as the file should hold them once read: "n|Label:|100000.00|...".
rows_of_report() {
  tr -d '\r\f' | grep -F '$' |
    awk -v n="$1" '{ label = substr($0, 1, 18); sub(/ +$/, "", label); rest = substr($0, 19)
                     gsub(/\$ */, "|", rest); gsub(/ +\|/, "|", rest); sub(/ +$/, "", rest)
                     print n "|" label rest }'
}
expect_figures() {
  diff "$e2e_work/expected" "$e2e_work/read" >&2 || e2e_fail "the file of figures differs from the report"
}
# First run: a printed report of 1990 to 1994, then one on the screen of 2000 to 2004.
e2e_start --args "--csv $figures" castrane "LPT1=$e2e_paper"
print_worked_example
e2e_wait_for "Press ENTER to continue"
expect_printed "$e2e_paper"
e2e_keys Enter
e2e_wait_for "Another Analysis Y/N:"
{
  echo "analysis|item|1990|1991|1992|1993|1994"
  rows_of_report 1 <"$e2e_paper"
} >"$e2e_work/expected"
read_figures "$figures" >"$e2e_work/read"
expect_figures

e2e_type "y"
enter_worked_example 2000
e2e_type "S"
e2e_wait_for "Remaining Debt:"
e2e_wait_for "Press ENTER to continue"
e2e_expect_at 1 23 "2000        2001        2002        2003        2004"
e2e_screen >"$e2e_work/shown"
e2e_keys Enter
e2e_wait_for "Another Analysis Y/N:"
{
  cat "$e2e_work/expected"
  # Years other than the header's: the analysis's own years come first.
  echo "2|Years|2000|2001|2002|2003|2004"
  sed -n '3,19p' "$e2e_work/shown" | rows_of_report 2
} >"$e2e_work/expected.2"
mv "$e2e_work/expected.2" "$e2e_work/expected"
read_figures "$figures" >"$e2e_work/read"
expect_figures
[[ "$(grep -c '^2|' "$e2e_work/read")" == 16 ]] || e2e_fail "the second analysis is not its years and 15 rows"
e2e_type "n"
e2e_expect_clean_exit
e2e_cleanup

# Second run, semicolons and decimal commas: the file of the first run is
# replaced whole, and keeps the mode it was given.
chmod 640 "$figures"
e2e_setup
e2e_start --args "--csv=$figures --csv-semicolons" castrane "LPT1=$e2e_paper"
e2e_wait_for "Press SpaceBar to continue"
e2e_type " "
enter_worked_example
e2e_type "s"
e2e_wait_for "Press ENTER to continue"
e2e_screen >"$e2e_work/shown"
e2e_keys Enter
e2e_wait_for "Another Analysis Y/N:"
{
  echo "analysis|item|1990|1991|1992|1993|1994"
  sed -n '3,19p' "$e2e_work/shown" | rows_of_report 1 | sed -E 's/([0-9])\.([0-9])/\1,\2/g'
} >"$e2e_work/expected"
read_figures "$figures" --semicolons >"$e2e_work/read"
expect_figures
head -c 200 "$figures" | grep -qF $'analysis;item;1990;1991;1992;1993;1994\r\n1;Sales:;100000,00;110000,00;' ||
  e2e_fail "not the semicolon dialect: $(head -c 200 "$figures")"
[[ "$(stat -c %a "$figures")" == 640 ]] || e2e_fail "the file's mode became $(stat -c %a "$figures")"
e2e_type "n"
e2e_expect_clean_exit
e2e_cleanup

# A folder that is not there yet: the reason under the box, ENTER once it is.
e2e_setup
later="$kept/later/projection.csv"
e2e_start --args "--csv $later" castrane "LPT1=$e2e_paper"
e2e_wait_for "Press SpaceBar to continue"
e2e_type " "
enter_worked_example
e2e_type "S"
e2e_wait_for "Press ENTER to continue"
e2e_keys Enter
e2e_wait_row 14 "Figures not saved: No such file or directory. ENTER tries again, Esc goes on."
[[ ! -e "$e2e_work/status" ]] || e2e_fail "the program ended"
mkdir "$kept/later"
e2e_keys Enter
e2e_wait_for "Another Analysis Y/N:"
e2e_wait_row 14 ""
read_figures "$later" >"$e2e_work/read"
[[ "$(grep -c '^1|' "$e2e_work/read")" == 15 ]] || e2e_fail "the figures were not saved"
e2e_type "n"
e2e_expect_clean_exit
