# castrane with --answers FILE in a real terminal: each saved answer stands
# selected after its prompt, in reverse video of the question's colours.
# Typing replaces it whole (keys typed ahead too), Left or Home moves into it
# to edit it in place, and ENTER keeps it; the file then holds what was
# accepted, never the saved answer with the typed one after it.
source "$(dirname "$0")/lib.sh"

answers="$e2e_work/answers.txt"
cat >"$answers" <<'ANSWERS'
[Assumptions] "Estimated starting sales: $" 100000
[Assumptions] "Number of times Sales turns over Cash Ex: 3: " 3
[Assumptions] "Estimated average yearly depreciation: $" 5000
[Assumptions] "Estimated last year's debt: $" 50000
[Assumptions] "Estimated sales growth (Ex: 1.10 = 10%): " 1.10
[Assumptions] "sold (Ex: .48 = 48%): " .48
[Assumptions] "& Administrative costs (Ex: .33 = 33%): " .33
[Assumptions] "Interest on debt (Ex: .14 = 14%): " .14
[Assumptions] "Tax on profit (Ex: .28 = 28%): " .28
[Assumptions] "Inflation rate (Ex: 1.06 = 6%): " 1.06
[Assumptions] "First year that you want analysis to cover (Ex: 1990): " 1990
ANSWERS

# The questions are yellow (93) on black (40); selected, an answer is black
# (30) on brown (43), which the terminal's palette calls yellow.
selected=$'\e[30m\e[43m'
plain=$'\e[93m\e[40m'
colour_row() { e2e_screen_colours | sed -n "${1}p"; }
expect_selected() {
  colour_row "$1" | grep -qF "$selected$2$plain" ||
    e2e_fail "row $1: '$2' is not shown selected: $(colour_row "$1" | cat -v)"
}
# A key that ends the selection may change no character, so the colours are
# waited for.
wait_plain() {
  local deadline=$((SECONDS + 10))
  while colour_row "$1" | grep -qF "$selected"; do
    ((SECONDS < deadline)) || e2e_fail "row $1 still shows a selection: $(colour_row "$1" | cat -v)"
    sleep 0.05
  done
}
# Waits for a question's row to read the prompt and its answer, at column 10.
wait_question() { e2e_wait_from "$1" 10 "$2"; }
# Waits for a question showing its saved answer, and keeps it with ENTER.
keep() {
  e2e_wait_for "$1"
  e2e_keys Enter
}

e2e_start --args "--answers $answers" castrane
e2e_wait_for "Press SpaceBar to continue"
e2e_type " "

# Typed over: the new figure alone.
wait_question 5 "Estimated starting sales: \$100000"
expect_selected 5 100000
e2e_type "250000"
wait_question 5 "Estimated starting sales: \$250000"
wait_plain 5
e2e_keys Enter

# Kept with ENTER: it stays, no longer selected.
wait_question 7 "Number of times Sales turns over Cash Ex: 3: 3"
expect_selected 7 3
e2e_keys Enter

# Home, then typed: its first digit overwritten.
wait_question 9 "Estimated average yearly depreciation: \$5000"
wait_plain 7
expect_selected 9 5000
e2e_keys Home
e2e_type "6"
wait_question 9 "Estimated average yearly depreciation: \$6000"
wait_plain 9
e2e_keys Enter

keep "Estimated last year's debt: \$50000"

# Left, then typed: its last digit overwritten.
wait_question 13 "Estimated sales growth (Ex: 1.10 = 10%): 1.10"
e2e_keys Left
wait_plain 13
wait_question 13 "Estimated sales growth (Ex: 1.10 = 10%): 1.10"
e2e_type "5"
wait_question 13 "Estimated sales growth (Ex: 1.10 = 10%): 1.15"
e2e_keys Enter

keep "sold (Ex: .48 = 48%): .48"
keep "& Administrative costs (Ex: .33 = 33%): .33"

# Typed ahead: the interest kept, and the tax typed over before its question
# is shown, all sent at once.
wait_question 5 "Interest on debt (Ex: .14 = 14%): .14"
e2e_keys Enter .30 Enter
wait_question 9 "Inflation rate (Ex: 1.06 = 6%): 1.06"
wait_question 7 "Tax on profit (Ex: .28 = 28%): .30"
e2e_keys Enter
keep "First year that you want analysis to cover (Ex: 1990): 1990"

e2e_wait_for "Send output to [S]creen or [P]rinter"
e2e_type "S"
e2e_wait_for "Press ENTER to continue"
e2e_keys Enter
e2e_wait_for "Another Analysis Y/N:"
for saved in '"Estimated starting sales: $" 250000' \
  '"Number of times Sales turns over Cash Ex: 3: " 3' \
  '"Estimated average yearly depreciation: $" 6000' \
  '"Estimated last year'"'"'s debt: $" 50000' \
  '"Estimated sales growth (Ex: 1.10 = 10%): " 1.15' \
  '"Interest on debt (Ex: .14 = 14%): " .14' \
  '"Tax on profit (Ex: .28 = 28%): " .30' \
  '"First year that you want analysis to cover (Ex: 1990): " 1990'; do
  grep -qxF "[Assumptions] $saved" "$answers" || { cat "$answers" >&2; e2e_fail "not saved: $saved"; }
done
e2e_type "n"
e2e_expect_clean_exit
