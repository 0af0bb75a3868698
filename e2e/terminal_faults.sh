# Faults of the terminal end to end: termination signals and hang-ups at a
# prompt and during the title reveal end the program within a second with
# the terminal modes as they were; a resize below 80 x 24 while an answer is
# half typed shows the notice, then the same screen and the same answer; a
# stop and continue leaves the program working; and bytes a terminal sends
# besides keys (a paste, a stray byte, reports) cost no typed key.
source "$(dirname "$0")/lib.sh"

# Starts brevant and waits for the title reveal or the menu prompt.
start_at() {
  e2e_setup
  e2e_start brevant
  if [[ $1 == title ]]; then
    e2e_wait_for "╔═══"
  else
    e2e_wait_for "Press SpaceBar"
    e2e_type " "
    e2e_wait_for "Enter selection:"
    e2e_type "12"
    e2e_wait_for "Enter selection:12"
  fi
}

# A process that ended but that nobody has reaped yet (its parent went with
# the terminal) counts as gone.
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [[ $state != Z* ]]
}

expect_gone_within_a_second() {
  local pid=$1 deadline=$((SECONDS + 2)) started=$EPOCHREALTIME
  while running "$pid"; do
    ((SECONDS < deadline)) || e2e_fail "pid $pid still running"
    sleep 0.02
  done
  local took
  took=$(awk "BEGIN { print $EPOCHREALTIME - $started }")
  awk "BEGIN { exit !($took < 1) }" || e2e_fail "took $took s to end"
}

for place in title prompt; do
  for signal in TERM HUP INT QUIT; do
    start_at "$place"
    pid=$(e2e_program_pid)
    kill -"$signal" "$pid"
    expect_gone_within_a_second "$pid"
    e2e_expect_clean_exit 2
    e2e_cleanup
  done

  # A hang-up: the terminal itself goes away.
  start_at "$place"
  pid=$(e2e_program_pid)
  e2e_tmux kill-server
  expect_gone_within_a_second "$pid"
  e2e_cleanup
done

# Too small, then large enough again, in the middle of typing an answer.
start_at prompt
before=$(e2e_screen)
e2e_tmux resize-window -t 0 -x 70 -y 20
e2e_wait_for "at least 80 columns by 24 rows (now 70x20)."
e2e_type "99"
sleep 0.2
e2e_tmux resize-window -t 0 -x 80 -y "$e2e_rows"
e2e_wait_for "Enter selection:12"
[[ "$(e2e_screen)" == "$before" ]] || e2e_fail "the screen came back changed"
# The half-typed 12 is still there to edit: 1 runs the first entry.
e2e_keys BSpace Enter
e2e_wait_for "Enter estimated fixed costs"
e2e_cleanup

# Stopped with kill -STOP, the terminal given cooked modes meanwhile (as a
# shell does), then continued: the program takes its own modes back and
# goes on with the half-typed answer.
start_at prompt
pid=$(e2e_program_pid)
tty=$(e2e_tmux display-message -p -t 0 '#{pane_tty}')
kill -STOP "$pid"
stty -F "$tty" icanon echo isig icrnl
kill -CONT "$pid"
deadline=$((SECONDS + 5))
until stty -F "$tty" -a | grep -qw -- -icanon; do
  ((SECONDS < deadline)) || e2e_fail "the terminal stayed cooked after SIGCONT"
  sleep 0.05
done
e2e_keys BSpace Enter
e2e_wait_for "Enter estimated fixed costs"
e2e_cleanup

# What a terminal sends besides keys, at the current ratio's questions: a
# bracketed paste is typed, a byte that is not UTF-8 costs only itself, and
# a mouse report and an OSC reply (sent when another program left those
# modes on) type nothing.
start_at prompt
e2e_keys BSpace BSpace
e2e_type "5"
e2e_keys Enter
e2e_wait_for "Enter current assets: \$"
e2e_type $'\033[200~50000\033[201~'
e2e_keys Enter
e2e_wait_for "Enter current liabilities: \$"
e2e_keys -H 32 e9 30 30 30 30
e2e_type $'\033[<0;10;5M\033]11;rgb:0000/0000/0000\a'
e2e_keys Enter
e2e_wait_for "Enter current liabilities: \$20000"
e2e_wait_for "Enter current assets: \$50000"
e2e_screen | grep -qF "Redo from start" && e2e_fail "an answer was refused"
e2e_screen | grep -qF "2.5" || e2e_fail "the current ratio of 50000 to 20000 is not shown"
