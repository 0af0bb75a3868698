# brevant with --csv FILE in a real terminal, the file read back with
# Python's csv module: a row for each answer typed and each result shown,
# equal to the screen's figures, one analysis for each calculator; and the
# semicolon dialect.
source "$(dirname "$0")/lib.sh"

kept=$(mktemp -d)
trap 'e2e_cleanup; rm -rf "$kept"' EXIT
figures="$kept/ratios.csv"

read_figures() { python3 "$(dirname "$0")/read_figures.py" "$@" || e2e_fail "the file of figures cannot be read"; }
back_to_menu() {
  e2e_wait_for "Press ENTER to continue"
  e2e_keys Enter
  e2e_wait_for "********* Menu *********"
}
exit_entry=$("$E2E_BIN/brevant_menu_entries" | tail -n 1 | cut -f 1) ||
  e2e_fail "brevant_menu_entries gave no menu"

# The break-even point, then the current ratio: their rows, with the figures
# the screen shows.
calculate() {
  e2e_wait_for "Press SpaceBar"
  e2e_type " "
  e2e_answer "Enter selection:" 1
  e2e_answer "fixed costs & expenses \$" 10000
  e2e_answer "(Ex: .45)" .45
  e2e_wait_for "of sales revenue."
  e2e_expect_at 13 10 "\$   18181.82 of sales revenue."
  back_to_menu
  e2e_answer "Enter selection:" 5
  e2e_answer "Enter current assets: \$" 50000
  e2e_answer "Enter current liabilities: \$" 20000
  e2e_wait_for "Current ratio:"
  e2e_expect_at 15 50 "\$   30000.00"
  e2e_expect_at 17 31 "Current ratio:  2.5 :1"
  back_to_menu
  e2e_answer "Enter selection:" "$exit_entry"
  e2e_expect_clean_exit
}
cat >"$e2e_work/expected" <<'EOF'
analysis|calculator|quantity|value
1|Break-Even Point|Enter estimated fixed costs & expenses $|10000
1|Break-Even Point|Enter estimated variable cost & expenses as a percent of sales (Ex: .45)|0.45
1|Break-Even Point|The break-even point is|18181.82
2|Current Ratio|Enter current assets: $|50000
2|Current Ratio|Enter current liabilities: $|20000
2|Current Ratio|Assets:|50000.00
2|Current Ratio|Liabilities:|20000.00
2|Current Ratio|Working capital:|30000.00
2|Current Ratio|Current ratio:|2.5
EOF
cp "$e2e_work/expected" "$kept/expected"

e2e_start --args "--csv $figures" brevant
calculate
read_figures "$figures" >"$kept/read"
diff "$kept/expected" "$kept/read" >&2 || e2e_fail "the file of figures differs from the screen"
e2e_cleanup

# Semicolons and decimal commas, in the same file, which is replaced.
e2e_setup
e2e_start --args "--csv-semicolons --csv $figures" brevant
calculate
read_figures "$figures" --semicolons >"$kept/read"
sed -E 's/([0-9])\.([0-9])/\1,\2/g' "$kept/expected" | diff - "$kept/read" >&2 ||
  e2e_fail "the semicolon dialect differs from the screen"
grep -qxF $'1;Break-Even Point;The break-even point is;18181,82\r' "$figures" ||
  e2e_fail "not the semicolon dialect: $(cat "$figures")"
