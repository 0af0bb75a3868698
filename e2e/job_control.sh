# brevant as a job of an interactive shell: started in the background it
# stops at once, touching nothing and using no CPU, and fg runs it; kill
# -TSTP gives the shell its terminal back with the modes it had, fg draws the
# program again, bg stops it again, and the end leaves the modes as they were.
# A stopped job ends at once, with status 0, on kill %1 (a SIGTERM and a
# SIGCONT), on kill -HUP %1, and on kill %1 after bg, touching the terminal
# no more.
source "$(dirname "$0")/lib.sh"

e2e_tmux new-session -d -x 80 -y "$e2e_rows" "PS1='shell\$ ' bash --norc --noprofile -i"
e2e_wait_for 'shell$'
shell_modes() {
  rm -f "$e2e_work/modes"
  e2e_type "stty -g >'$e2e_work/modes'"
  e2e_keys Enter
  local deadline=$((SECONDS + 10))
  until [[ -s "$e2e_work/modes" ]]; do
    ((SECONDS < deadline)) || e2e_fail "the shell did not answer"
    sleep 0.05
  done
  cat "$e2e_work/modes"
}
before=$(shell_modes)

program_state() { ps -o stat= -p "$pid" | cut -c1; }
wait_state() {
  local deadline=$((SECONDS + 10))
  until [[ "$(program_state)" == "$1" ]]; do
    ((SECONDS < deadline)) || e2e_fail "brevant is '$(program_state)', not '$1'"
    sleep 0.05
  done
}

e2e_type "'$E2E_BIN/brevant' &"
e2e_keys Enter
e2e_wait_for '[1]'
pid=$(pgrep -P "$(e2e_tmux display-message -p -t 0 '#{pane_pid}')" brevant)
wait_state T
# Stopped for good, not caught in a loop of stops: no CPU time goes by.
cpu_ticks() { sed 's/.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'; }
ticks=$(cpu_ticks)
sleep 0.3
[[ "$(program_state)" == T && "$(cpu_ticks)" == "$ticks" ]] || e2e_fail "the stopped program ran on"
e2e_type "fg"
e2e_keys Enter
e2e_wait_for "Press SpaceBar"
e2e_type " "
e2e_wait_for "Enter selection:"
# Read by the program before the stop: a key still waiting then is the shell's.
e2e_type "1"
e2e_wait_for "Enter selection:1"

kill -TSTP "$pid"
wait_state T
e2e_wait_for "Stopped"
[[ "$(shell_modes)" == "$before" ]] || e2e_fail "the shell got other modes back after the stop"
e2e_type "fg"
e2e_keys Enter
e2e_wait_for "Enter selection:1"
kill -TSTP "$pid"
wait_state T
e2e_type "bg"
e2e_keys Enter
wait_state T
e2e_type "fg"
e2e_keys Enter
e2e_wait_for "Enter selection:1"
e2e_keys BSpace
e2e_type "17"
e2e_keys Enter
e2e_wait_for 'shell$'
[[ "$(shell_modes)" == "$before" ]] || e2e_fail "the end left other modes"

# Started in the foreground and stopped at its title screen; the shell ends
# it in three ways.
for ending in "kill %1" "kill -HUP %1" "bg; kill %1"; do
  e2e_tmux clear-history -t 0
  e2e_type "clear; '$E2E_BIN/brevant'"
  e2e_keys Enter
  e2e_wait_for "Press SpaceBar"
  pid=$(pgrep -P "$(e2e_tmux display-message -p -t 0 '#{pane_pid}')" brevant)
  kill -TSTP "$pid"
  wait_state T
  e2e_wait_for "Stopped"
  [[ $ending != bg* ]] || { e2e_type "bg"; e2e_keys Enter; sleep 0.2; wait_state T; }
  e2e_type "${ending#bg; }"
  e2e_keys Enter
  deadline=$((SECONDS + 10))
  while kill -0 "$pid" 2>/dev/null; do
    ((SECONDS < deadline)) || e2e_fail "'$ending' left brevant '$(program_state)'"
    sleep 0.05
  done
  # bash says Done, at its next prompt, for a job that ended with status 0.
  e2e_keys Enter
  e2e_wait_for "Done"
  [[ "$(shell_modes)" == "$before" ]] || e2e_fail "'$ending' left other modes"
done
