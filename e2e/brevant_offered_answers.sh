# brevant with --answers FILE in a real terminal: after a calculator the menu
# offers the entry chosen last, selected (reverse video of the menu's
# colours). Typing another entry replaces it, so 2 opens calculator 2 (not
# 12), and the exit entry typed over the next offer ends the program.
source "$(dirname "$0")/lib.sh"

# The exit entry's number, as brevant's table of calculators gives it.
exit_entry=$("$E2E_BIN/brevant_menu_entries" | tail -n 1 | cut -f1)
[[ -n "$exit_entry" ]] || e2e_fail "brevant_menu_entries gave no menu"

answers="$e2e_work/answers.txt"
# The menu's prompt row, with what stands after the prompt.
prompt_row() { printf '    ║%26sEnter selection:%-29s║' '' "$1"; }
# The menu is white (37) on red (41); selected, an answer is red on white.
selected=$'\e[31m\e[47m'
plain=$'\e[37m\e[41m'
menu_row() { e2e_screen_colours | sed -n 20p; }
expect_offered() {
  e2e_wait_row 20 "$(prompt_row "$1")"
  menu_row | grep -qF "Enter selection:$selected$1$plain" ||
    e2e_fail "the menu's $1 is not shown selected: $(menu_row | cat -v)"
}
back_to_menu() {
  e2e_wait_for "Press ENTER to continue"
  e2e_keys Enter
}

e2e_start --args "--answers $answers" brevant
e2e_wait_for "Press SpaceBar"
e2e_type " "
e2e_wait_row 20 "$(prompt_row "")"
e2e_answer "Enter selection:" 1
e2e_answer "fixed costs & expenses \$" 10000
e2e_answer "(Ex: .45)" .45
e2e_wait_for "of sales revenue."
back_to_menu

expect_offered 1
e2e_type "2"
e2e_wait_row 20 "$(prompt_row 2)"
if menu_row | grep -qF "$selected"; then e2e_fail "typed over, yet still selected"; fi
e2e_keys Enter
e2e_wait_from 5 10 "Enter estimated fixed costs & expenses: \$"
e2e_answer "fixed costs & expenses: \$" 10000
e2e_answer "(Ex: .60)." .60
e2e_answer "Enter desired net income: \$" 5000
e2e_wait_for "would be: \$"
back_to_menu
grep -qxF '[Menu] "Enter selection:" 2' "$answers" || { cat "$answers" >&2; e2e_fail "menu choice not saved"; }

expect_offered 2
e2e_type "$exit_entry"
e2e_wait_row 20 "$(prompt_row "$exit_entry")"
e2e_keys Enter
e2e_expect_clean_exit
