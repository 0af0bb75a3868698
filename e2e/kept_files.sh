# The files castrane writes keep what they are: --answers through a link to
# a file not made yet, and LPT1=file: through a link to a setuid program
# (one of our own), then LPT1=pdf: through a chain of links. The links stay
# links, the files they end at hold the new text, the setuid bit is not
# kept, and as root another user's file keeps its owner. A read-only
# answers file is refused with its reason under the box, though its folder
# would allow the rename; as root the run is made as nobody, since root may
# write any file.
source "$(dirname "$0")/lib.sh"

source "$(dirname "$0")/castrane_example.sh"

# An owner that no one on the machine is, for the files root gives away.
stranger=12345:23456

owner_of() { stat -c %u:%g "$1"; }
mode_of() { stat -c %a "$1"; }
expect_link() {
  [[ -L "$1" && "$(readlink "$1")" == "$2" ]] || e2e_fail "$1 is no longer a link to $2"
}

store="$e2e_work/store"
mkdir "$store"
ln -s store/answers.txt "$e2e_work/answers.txt"
printf '#!/bin/sh\necho a program\n' >"$store/program"
chmod 4755 "$store/program"
ln -s "$store/program" "$e2e_work/report.txt"
[[ $EUID != 0 ]] || chown "$stranger" "$store/program"
e2e_start --args "--answers $e2e_work/answers.txt" castrane "LPT1=file:$e2e_work/report.txt"
print_worked_example
e2e_wait_for "Press ENTER to continue"
e2e_keys Enter
e2e_wait_for "Another Analysis Y/N:"
expect_link "$e2e_work/answers.txt" store/answers.txt
[[ "$(grep -c '^\[Assumptions\] ' "$store/answers.txt")" == 11 ]] ||
  e2e_fail "the answers did not reach the link's target"
[[ "$(mode_of "$store/answers.txt")" == 600 ]] || e2e_fail "new answers: mode $(mode_of "$store/answers.txt")"
expect_link "$e2e_work/report.txt" "$store/program"
expect_printed "$store/program"
[[ "$(mode_of "$store/program")" == 755 ]] || e2e_fail "the report's mode: $(mode_of "$store/program")"
[[ $EUID != 0 || "$(owner_of "$store/program")" == "$stranger" ]] ||
  e2e_fail "the report's owner: $(owner_of "$store/program")"
# The lock the answers' writers share stays beside the file; no copy does.
[[ "$(ls -A "$store")" == "$(printf '.answers.txt.lock\nanswers.txt\nprogram')" ]] ||
  e2e_fail "left: $(ls -A "$store")"
e2e_type "n"
e2e_expect_clean_exit

# pdf: through two links, onto a file of the run before.
if ldconfig -p | grep -q 'libcairo.so.2 '; then
  e2e_setup
  store="$e2e_work/store"
  mkdir "$store" "$e2e_work/links"
  echo "an earlier report" >"$store/r.pdf"
  chmod 640 "$store/r.pdf"
  [[ $EUID != 0 ]] || chown "$stranger" "$store/r.pdf"
  ln -s links/r.pdf "$e2e_work/r.pdf"
  ln -s ../store/r.pdf "$e2e_work/links/r.pdf"
  e2e_start castrane "LPT1=pdf:$e2e_work/r.pdf"
  print_worked_example
  finish_after_report
  expect_link "$e2e_work/r.pdf" links/r.pdf
  expect_link "$e2e_work/links/r.pdf" ../store/r.pdf
  [[ "$(head -c 5 "$store/r.pdf")" == "%PDF-" ]] || e2e_fail "the link's target holds no PDF"
  [[ "$(mode_of "$store/r.pdf")" == 640 ]] || e2e_fail "the PDF's mode: $(mode_of "$store/r.pdf")"
  [[ $EUID != 0 || "$(owner_of "$store/r.pdf")" == "$stranger" ]] ||
    e2e_fail "the PDF's owner: $(owner_of "$store/r.pdf")"
else
  echo "cairo is not installed: pdf: through links not tried"
fi

# A read-only answers file in a folder anyone may write.
e2e_setup
program_bin=$E2E_BIN
if [[ $EUID == 0 ]]; then
  command -v setpriv >/dev/null || { echo "skipped: root without setpriv cannot run as a user"; exit 77; }
  program_bin="$e2e_work/bin"
  mkdir "$program_bin"
  printf '#!/bin/sh\nexec setpriv --reuid=65534 --regid=65534 --clear-groups "%s/castrane" "$@"\n' \
    "$E2E_BIN" >"$program_bin/castrane"
  chmod 755 "$program_bin/castrane"
  chmod 711 "$e2e_work"
fi
mkdir -m 777 "$e2e_work/shared"
answers="$e2e_work/shared/answers.txt"
: >"$answers"
[[ $EUID != 0 ]] || chown 65534:65534 "$answers"
chmod 444 "$answers"
E2E_BIN=$program_bin e2e_start --args "--answers $answers" castrane
e2e_wait_for "Press SpaceBar to continue"
e2e_type " "
enter_worked_example
e2e_type "S"
e2e_wait_for "Press ENTER to continue"
e2e_keys Enter
e2e_wait_row 14 "Answers not saved: Permission denied. ENTER tries again, Esc goes on."
e2e_keys Enter
sleep 0.3
e2e_wait_row 14 "Answers not saved: Permission denied. ENTER tries again, Esc goes on."
e2e_keys Escape
e2e_wait_for "Another Analysis Y/N:"
[[ ! -s "$answers" && "$(mode_of "$answers")" == 444 ]] || e2e_fail "the read-only file was changed"
[[ "$(ls -A "$e2e_work/shared" | grep -vxF .answers.txt.lock)" == answers.txt ]] ||
  e2e_fail "left: $(ls -A "$e2e_work/shared")"
e2e_type "n"
e2e_expect_clean_exit
