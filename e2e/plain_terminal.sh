# TERM=dumb in a real terminal: the program starts (it used to refuse a
# terminal that cannot place the cursor) and talks in lines. Answers are
# typed with the terminal's own line editing (Ctrl+W takes a word back
# before the program sees the line, where the line editor would take it as
# a character and refuse the line), the terminal echoes them, nothing
# it writes is an escape sequence or a frame, and Ctrl+D at a question ends
# it with status 0 and the terminal's modes as they were.
source "$(dirname "$0")/lib.sh"

e2e_start brevant TERM=dumb
e2e_tmux pipe-pane -o -t 0 "cat >'$e2e_work/written'"
e2e_wait_for "Press SpaceBar to continue"
e2e_keys Enter
e2e_wait_for "Enter selection:"
e2e_type "1 99"
e2e_keys C-w Enter
e2e_answer "fixed costs & expenses \$" 10000
e2e_answer "(Ex: .45)" .45
e2e_wait_for "Press ENTER to continue"
e2e_screen | grep -qxF '         $   18181.82 of sales revenue.' ||
  e2e_fail "no break-even point of 18181.82"
e2e_screen | grep -qxF '         as a percent of sales (Ex: .45) .45' ||
  e2e_fail "the typed answer is not echoed after its prompt"
e2e_keys C-d
e2e_expect_clean_exit
! grep -q $'\e' "$e2e_work/written" || e2e_fail "an escape sequence was written: $(cat -v "$e2e_work/written")"
! grep -qP '[\x{2500}-\x{259F}]' "$e2e_work/written" || e2e_fail "a frame glyph was written"
