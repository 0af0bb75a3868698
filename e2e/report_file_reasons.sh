# castrane printing to a report file that can never be written: the reason
# stands on the row below DEVICE NOT READY and moves down with the message
# at each ENTER, for pdf: on a device, pdf: on a name that ends in /, pdf:
# with no font that has every glyph, and file: on a folder; Break ends such
# a run. A fault the user can mend (a folder not there yet) shows the
# message alone, and ENTER prints once it is mended. Skipped where cairo is
# missing.
source "$(dirname "$0")/lib.sh"

ldconfig -p | grep -q 'libcairo.so.2 ' || { echo "skipped: cairo is not installed"; exit 77; }

source "$(dirname "$0")/castrane_example.sh"
message="DEVICE NOT READY. FIX AND PRESS ENTER."

# castrane prints to LPT1=$1 (the environment words after the reason go to
# it too); the printing notice leaves the cursor on row 13.
expect_reason() {
  local setting=$1 reason=$2
  shift 2
  e2e_start castrane "LPT1=$setting" "$@"
  print_worked_example
  e2e_wait_row 13 "$message"
  e2e_wait_row 14 "$reason"
  e2e_keys Enter
  e2e_wait_row 14 "$message"
  e2e_wait_row 15 "$reason"
  e2e_wait_row 13 "$message"
  # ENTER cannot mend it: Break ends the run, with the terminal given back.
  e2e_keys C-c
  e2e_wait_for "Hit any key to return to system"
  sleep 0.7  # keys typed before the pause ends are passed over
  e2e_type "q"
  e2e_expect_clean_exit
}

expect_reason "pdf:/dev/null" "not a regular file"
e2e_setup
mkdir "$e2e_work/reports"
expect_reason "pdf:$e2e_work/reports/" "the name ends in /, so it names a folder, not a file"
[[ -z "$(ls -A "$e2e_work/reports")" ]] || e2e_fail "left in the folder: $(ls -A "$e2e_work/reports")"

# fontconfig with no fonts at all puts a font without glyphs in the place of
# the one asked for.
e2e_setup
cat >"$e2e_work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$e2e_work/font-cache</cachedir></fontconfig>
EOF
expect_reason "pdf:$e2e_work/r.pdf" "no font with every code page 437 glyph: install DejaVu Sans Mono" \
  "FONTCONFIG_FILE=$e2e_work/fonts.conf"
[[ ! -e "$e2e_work/r.pdf" ]] || e2e_fail "a PDF was written without the glyphs"

e2e_setup
mkdir "$e2e_work/taken.txt"
expect_reason "file:$e2e_work/taken.txt" "Is a directory"

# A folder that is not there yet: the message alone, as ever.
e2e_setup
e2e_start castrane "LPT1=pdf:$e2e_work/later/r.pdf"
print_worked_example
e2e_wait_row 13 "$message"
sleep 0.3
e2e_wait_row 14 ""
mkdir "$e2e_work/later"
e2e_keys Enter
finish_after_report
[[ "$(head -c 5 "$e2e_work/later/r.pdf")" == "%PDF-" ]] || e2e_fail "no PDF once the folder is there"
