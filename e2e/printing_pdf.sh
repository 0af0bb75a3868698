# Reports printed to LPT1=pdf:PATH, drawn by the program itself and read
# back with poppler: castrane's worked example into a folder that appears
# after DEVICE NOT READY and ENTER, then a second report in the same run (one
# file, a page each, titled castrane, on the paper PAPERSIZE names); the same
# report on A5, too narrow for 80 columns at 12 an inch, every word of it on
# the page; and a hollimer budget whose expense name holds accented letters
# and frame lines. Skipped where cairo or poppler is missing.
source "$(dirname "$0")/lib.sh"

for tool in pdfinfo pdftotext; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
ldconfig -p | grep -q 'libcairo.so.2 ' || { echo "skipped: cairo is not installed"; exit 77; }

# The report's lines as pdftotext lays them out: without the line ends, the
# form feed and trailing blanks, and without empty lines.
text_lines() { tr -d '\r\f' | sed 's/ *$//' | grep -v '^$' || true; }
# The PDF's lines, the page's left margin taken off (the least indent, since
# some line always starts in the report's first column).
pdf_lines() {
  pdftotext -layout -fixed 6 "$1" - | text_lines |
    awk '{ lines[NR] = $0; match($0, /^ */); if (NR == 1 || RLENGTH < least) least = RLENGTH }
         END { for (i = 1; i <= NR; i++) print substr(lines[i], least + 1) }'
}
pdf_field() { pdfinfo "$1" | sed -n "s/^$2: *//p"; }

source "$(dirname "$0")/castrane_example.sh"
folder="$e2e_work/reports"
pdf="$folder/castrane.pdf"
e2e_start castrane "LPT1=pdf:$pdf" PAPERSIZE=letter
print_worked_example
e2e_wait_for "DEVICE NOT READY. FIX AND PRESS ENTER."
mkdir "$folder"
e2e_keys Enter
e2e_wait_for "Press ENTER to continue"
[[ "$(pdf_field "$pdf" Pages)" == 1 ]] || e2e_fail "pages: $(pdf_field "$pdf" Pages)"
[[ "$(pdf_field "$pdf" Title)" == castrane ]] || e2e_fail "title: $(pdf_field "$pdf" Title)"
[[ "$(pdf_field "$pdf" 'Page size')" == "612 x 792 pts (letter)" ]] ||
  e2e_fail "page size: $(pdf_field "$pdf" 'Page size')"
expected_report | text_lines >"$e2e_work/expected"
pdf_lines "$pdf" >"$e2e_work/drawn"
diff "$e2e_work/expected" "$e2e_work/drawn" >&2 || e2e_fail "the PDF's text is not the report's"
print_again
e2e_wait_for "Press ENTER to continue"
[[ "$(pdf_field "$pdf" Pages)" == 2 ]] || e2e_fail "two reports, pages: $(pdf_field "$pdf" Pages)"
cat "$e2e_work/expected" "$e2e_work/expected" >"$e2e_work/expected_two"
pdf_lines "$pdf" >"$e2e_work/drawn"
diff "$e2e_work/expected_two" "$e2e_work/drawn" >&2 || e2e_fail "the second report is not after the first"
[[ "$(ls -A "$folder")" == castrane.pdf ]] || e2e_fail "left in the folder: $(ls -A "$folder")"
finish_after_report
e2e_cleanup

# A5: the words of the report, each inside the page as pdftotext -bbox finds
# it, none cut off at the page's edge; read line by line, top to bottom.
e2e_setup
pdf="$e2e_work/a5.pdf"
e2e_start castrane "LPT1=pdf:$pdf" PAPERSIZE=a5
print_worked_example
finish_after_report
[[ "$(pdf_field "$pdf" 'Page size')" == "419.528 x 595.276 pts" ]] ||
  e2e_fail "A5 page size: $(pdf_field "$pdf" 'Page size')"
expected_report | tr -d '\r\f' | tr -s ' ' '\n' | grep -v '^$' >"$e2e_work/expected"
pdftotext -bbox "$pdf" - |
  awk -F'"' '/<page / { width = $2; height = $4 }
             /<word / { text = $9; sub(/^>/, "", text); sub(/<\/word>.*/, "", text)
                        if ($2 < 0 || $4 < 0 || $6 > width || $8 > height) text = "off the page: " text
                        printf "%.1f %.1f %s\n", $4, $2, text }' |
  sort -n -k1,1 -k2,2 | cut -d' ' -f3- >"$e2e_work/drawn"
diff "$e2e_work/expected" "$e2e_work/drawn" >&2 || e2e_fail "the A5 page does not hold the report"
e2e_cleanup

# hollimer: a name with code page 437's accented letters and frame lines.
source "$(dirname "$0")/hollimer_example.sh"
e2e_setup
pdf="$e2e_work/budget.pdf"
e2e_start hollimer "LPT1=pdf:$pdf"
enter_monthly_income
enter_fixed_expenses
e2e_answer "Other Regular Monthly Expenses (except loans)" "Café ╔═╗ Müller ½,25"
deadline=$((SECONDS + 10))
until [[ "$(e2e_screen | grep -c 'Expense,Amount:')" == 2 ]]; do
  ((SECONDS < deadline)) || e2e_fail "no second expense asked for"
  sleep 0.05
done
e2e_type "E,0"
e2e_keys Enter
e2e_answer "Number of weekly loan payments (Max. 10):" 0
e2e_answer "Number of monthly loan payments (Max. 10):" 0
e2e_answer "Number of other loan payments (Max. 10):" 0
e2e_wait_for "Do you want a printed analysis Y/N"
e2e_type "y"
e2e_wait_for "Turn on printer and press ENTER"
e2e_keys Enter
e2e_wait_for "Another Analysis Y/N:"
[[ "$(pdf_field "$pdf" Title)" == hollimer ]] || e2e_fail "title: $(pdf_field "$pdf" Title)"
pdftotext -layout -fixed 6 "$pdf" - | grep -q 'Café ╔═╗ Müller ½' ||
  e2e_fail "the name is not drawn: $(pdftotext -layout -fixed 6 "$pdf" - | grep -i caf)"
e2e_type "N"
e2e_expect_clean_exit
