# The entry point in a real terminal: a program body that throws ends with
# the terminal modes as they were, status 0, and one line on stderr that is
# written after the terminal is restored (written before, it would vanish
# with the program's screen). failing_program throws what its argument names.
# A terminal that cannot be used is refused in the same way.
source "$(dirname "$0")/lib.sh"

# Runs failing_program with the argument, lets it fail at its first key, and
# checks that the pane then shows exactly the one line.
expect_failure_line() {
  local argument=$1 line=$2
  e2e_setup
  e2e_start --args "$argument" failing_program
  e2e_wait_for "Press a key to fail"
  e2e_type "x"
  e2e_expect_clean_exit
  e2e_wait_row 1 "$line" 2
  [[ "$(e2e_screen | grep -c '[^ ]')" == 1 ]] || e2e_fail "more than the one line is shown"
  e2e_cleanup
}

expect_failure_line runtime_error "failing_program: the program body threw this"
expect_failure_line bad_alloc "failing_program: not enough memory"
expect_failure_line foreign "failing_program: stopped by a failure that has no description"
# What an exception says cannot break the line or send the terminal a sequence.
expect_failure_line control_codes "failing_program: two lines and  [31m a colour"

# A terminal the backend cannot drive is reported the same way, by the program
# itself, before anything is drawn: one line (wrapped on the pane, so read
# joined), the modes as they were, status 0.
expect_refusal() {
  local line=$1
  shift
  e2e_setup
  e2e_start brevant "$@"
  e2e_expect_clean_exit
  local deadline=$((SECONDS + 2)) shown
  until shown=$(e2e_tmux capture-pane -p -J -t 0 | grep -v '^ *$'); [[ "$shown" == "$line" ]]; do
    ((SECONDS < deadline)) || e2e_fail "expected only the line '$line'"
    sleep 0.05
  done
  e2e_cleanup
}
# A line printer's description (lpr) has no cursor to place; TERM=dumb
# gets lines of text instead (plain_terminal.sh).
expect_refusal "brevant: cannot use this terminal (TERM=lpr): its type is unknown or it cannot place the cursor" TERM=lpr
expect_refusal "brevant: cannot use this terminal (TERM=no-such-terminal): its type is unknown or it cannot place the cursor" TERM=no-such-terminal
expect_refusal "brevant: cannot use this terminal: TERM is not set" -u TERM
