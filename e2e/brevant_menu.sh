# brevant in a real terminal: the title screen, the menu with its glyphs and
# colours, refusals, a few editor keys, and the exit through its entry.
source "$(dirname "$0")/lib.sh"

# The exit entry as brevant's table of calculators lays it out: the last of
# the menu's entries, each "entry<TAB>row<TAB>column<TAB>text".
IFS=$'\t' read -r exit_entry exit_row exit_column exit_text \
  < <("$E2E_BIN/brevant_menu_entries" | tail -n 1) || e2e_fail "brevant_menu_entries gave no menu"

e2e_start brevant
e2e_wait_for "Press SpaceBar to continue"
e2e_expect_at 5 12 "╔══════"
e2e_expect_at 5 67 "╗"
e2e_expect_at 12 12 "║"
e2e_expect_at 19 12 "╚"
e2e_expect_at 11 36 "BREVANT"
e2e_expect_at 13 35 "Version 1.0"
# tmux writes a colour where it changes: the whole title screen is bright
# yellow (ANSI 93) on red (41) from its first cell.
e2e_screen_colours | head -n 1 | grep -qF $'\e[93m\e[41m' || e2e_fail "title is not yellow on red"

# The menu's prompt row, with what has been typed after the prompt.
prompt_row() { printf '    ║%26sEnter selection:%-29s║' '' "$1"; }
empty_prompt_row=$(prompt_row "")

# Only the space bar leaves the title screen: Enter and x before it are
# thrown away, so the 5 typed after it stands alone after the prompt.
e2e_keys Enter
e2e_type "x"
e2e_type " "
e2e_type "5"
e2e_wait_row 20 "$(prompt_row 5)"
e2e_keys Escape
e2e_wait_row 20 "$empty_prompt_row" 2
e2e_expect_at 5 28 "********* Menu *********"
e2e_expect_at 7 8 "1- Break-Even Point"
e2e_expect_at 14 44 "16- Labor Turnover Rate"
e2e_expect_at "$exit_row" "$exit_column" "$exit_text"
e2e_expect_at 2 5 "╔"
e2e_expect_at 23 77 "╝"


# A malformed line is refused; an out-of-range number is blanked and asked again.
e2e_type "abc"
e2e_keys Enter
e2e_wait_for "Redo from start"
e2e_expect_at 23 1 "Enter selection:"
e2e_type "$((exit_entry + 1))"
e2e_keys Enter
e2e_wait_row 20 "$empty_prompt_row"

# Esc clears the typed line at once; Home and Del edit it.
e2e_type "999"
e2e_wait_for "Enter selection:999"
e2e_keys Escape
e2e_wait_row 20 "$empty_prompt_row" 2
e2e_type "x$exit_entry"
e2e_keys Home Delete
e2e_wait_for "Enter selection:$exit_entry "
e2e_keys Enter
e2e_expect_clean_exit
