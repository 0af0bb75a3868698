# An answers file as Windows editors write it, with a byte-order mark, CR LF
# line ends or both: brevant reads it (its menu offers the saved choice) and
# saves it back in the same form after a calculator.
source "$(dirname "$0")/lib.sh"

mark=$'\xEF\xBB\xBF'
for form in "mark crlf" "crlf" "mark"; do
  e2e_cleanup
  e2e_setup
  answers="$e2e_work/answers.txt"
  start="" end=$'\n'
  [[ $form == *mark* ]] && start=$mark
  [[ $form == *crlf* ]] && end=$'\r\n'
  printf '%s' "$start# edited on Windows$end[Menu] \"Enter selection:\" 1$end" >"$answers"

  e2e_start --args "--answers $answers" brevant
  e2e_wait_for "Press SpaceBar"
  e2e_type " "
  e2e_wait_for "Enter selection:1"
  e2e_keys Enter
  e2e_answer "fixed costs & expenses \$" 10000
  e2e_answer "(Ex: .45)" .45
  e2e_wait_for "Press ENTER to continue"
  e2e_keys Enter
  e2e_wait_for "Enter selection:1"

  [[ $form != *mark* || "$(head -c 3 "$answers")" == "$mark" ]] || e2e_fail "$form: the mark was lost"
  [[ $form == *mark* || "$(head -c 1 "$answers")" == "#" ]] || e2e_fail "$form: a mark was added"
  lines=$(wc -l <"$answers") crs=$(grep -c $'\r$' "$answers" || true)
  if [[ $form == *crlf* ]]; then
    [[ $crs == "$lines" ]] || e2e_fail "$form: $crs of $lines lines end in CR LF"
  else
    [[ $crs == 0 ]] || e2e_fail "$form: $crs lines end in CR LF"
  fi
  grep -q '^\[Menu\] "Enter selection:" 1.\?$' "$answers" || e2e_fail "$form: $(cat -A "$answers")"
  [[ "$(grep -c '^\[' "$answers")" == 3 ]] || e2e_fail "$form: not the calculator's answers: $(cat -A "$answers")"

  e2e_keys Escape
  e2e_wait_for "Enter selection:    "
  e2e_type "17"
  e2e_keys Enter
  e2e_expect_clean_exit
done
