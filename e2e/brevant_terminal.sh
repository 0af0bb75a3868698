# brevant gives the terminal back as it found it: after a termination signal
# during the title screen, and after the break keys at a prompt.
source "$(dirname "$0")/lib.sh"

e2e_start brevant
e2e_wait_for "BREVANT"
pid=$(e2e_program_pid)
[[ -n "$pid" ]] || e2e_fail "no program pid"
kill -TERM "$pid"
e2e_expect_clean_exit 2
kill -0 "$pid" 2>/dev/null && e2e_fail "program still running after SIGTERM"
e2e_cleanup

# Ctrl+C while a line is typed: the break report, a key, then the end.
e2e_setup
e2e_start brevant
e2e_wait_for "Press SpaceBar"
e2e_type " "
e2e_wait_for "Enter selection:"
e2e_type "12"
e2e_keys C-c
e2e_wait_for "Enter selection:12*Break*"
e2e_wait_for "Hit any key to return to system"
e2e_expect_at 21 1 "Hit any key to return to system"
sleep 0.7
e2e_type "q"
e2e_expect_clean_exit
