# The three worked examples through --plain, their answers from a pipe:
# each transcript is its golden file in plain/, text and line ends only (no
# escape sequence, no frame or shade glyph), with the figures the full-screen
# runs show and print: brevant's break-even point, castrane's report read as
# its table, and hollimer's budget printed (LPT1=file:) byte for byte as a
# printer gets it. The README's break-even script gives its figure.
source "$(dirname "$0")/lib.sh"

golden="$(dirname "$0")/plain"
# The two printed reports the full-screen tests expect; both files name
# their function expected_report.
source "$(dirname "$0")/castrane_example.sh"
expected_report >"$e2e_work/castrane_report"
source "$(dirname "$0")/hollimer_example.sh"
expected_report >"$e2e_work/hollimer_report"

# Runs the program with its answers piped in; the transcript is in
# $e2e_work/NAME.txt.
transcript_of() {
  local program=$1 status
  shift
  cat "$golden/$program.in" | env "$@" "$E2E_BIN/$program" --plain >"$e2e_work/$program.txt" &&
    status=0 || status=$?
  [[ $status == 0 ]] || e2e_fail "$program --plain: status $status"
  diff -u "$golden/$program.txt" "$e2e_work/$program.txt" >&2 ||
    e2e_fail "$program --plain: the transcript differs from plain/$program.txt"
  ! grep -q $'\e' "$e2e_work/$program.txt" || e2e_fail "$program --plain wrote an escape sequence"
  ! grep -qP '[\x{2500}-\x{259F}]' "$e2e_work/$program.txt" ||
    e2e_fail "$program --plain wrote a frame or shade glyph"
  iconv -f UTF-8 -t UTF-8 "$e2e_work/$program.txt" >/dev/null ||
    e2e_fail "$program --plain wrote text that is not UTF-8"
}

transcript_of brevant
grep -qxF '         $   18181.82 of sales revenue.' "$e2e_work/brevant.txt" ||
  e2e_fail "brevant's break-even point is not the full screen's"

transcript_of castrane
# The report's rows as the printer gets them, line ends and form feed
# aside, stand in the transcript as one table.
tr -d '\r\f' <"$e2e_work/castrane_report" | sed 's/ *$//' >"$e2e_work/table"
grep -A "$(($(wc -l <"$e2e_work/table") - 1))" -xF "$(head -n 1 "$e2e_work/table")" \
  "$e2e_work/castrane.txt" >"$e2e_work/shown"
diff -u "$e2e_work/table" "$e2e_work/shown" >&2 ||
  e2e_fail "castrane's report on the screen does not read as the printed table"

paper="$e2e_work/paper.txt"
transcript_of hollimer "LPT1=file:$paper"
cmp "$e2e_work/hollimer_report" "$paper" || {
  od -c "$paper" | head -20 >&2
  e2e_fail "hollimer's printed budget differs from the full screen's"
}

# The README's script for a break-even point, as it stands there.
awk '/^    #!\/bin\/sh$/ { on = 1 } on && /^$/ { exit } on { sub(/^    /, ""); print }' \
  "$(dirname "$0")/../README.md" >"$e2e_work/break-even"
[[ -s "$e2e_work/break-even" ]] || e2e_fail "the README has no break-even script"
point=$(PATH="$E2E_BIN:$PATH" sh "$e2e_work/break-even" 10000 .45) ||
  e2e_fail "the README's script failed"
[[ "$point" == 18181.82 ]] || e2e_fail "the README's script gives '$point' for 10000 and .45"
