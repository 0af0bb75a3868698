# hollimer printing into a print pipe (a FIFO) in a real terminal: a pipe
# whose buffer is full keeps the printing notice on the screen, a
# termination signal or a hang-up still ends the program with the terminal
# restored, and once the pipe drains the whole report arrives; a pipe
# without a reader, or whose reader leaves, is DEVICE NOT READY until there
# is a reader again.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/hollimer_example.sh"

holder=""
new_pipe() {
  e2e_cleanup
  e2e_setup
  fifo="$e2e_work/fifo"
  mkfifo "$fifo"
}
# A reader that reads nothing (it holds the pipe open for reading and
# writing), and a buffer filled until it takes no more.
fill_pipe() {
  sleep 1000 <>"$fifo" &
  holder=$!
  dd if=/dev/zero of="$fifo" bs=4096 count=1000 oflag=nonblock 2>/dev/null || true
}
stop_holder() {
  [[ -z "$holder" ]] || kill "$holder" 2>/dev/null || true
  wait "$holder" 2>/dev/null || true
  holder=""
}
trap 'stop_holder; e2e_cleanup' EXIT
expect_blocked_at_notice() {
  e2e_wait_row 12 "                           Please wait......Printing"
  sleep 0.3
  e2e_expect_at 12 28 "Please wait......Printing"
  [[ ! -s "$e2e_work/status" ]] || e2e_fail "the program ended instead of waiting for the printer"
}
# The report at the end of what the pipe gave (after the filler bytes).
expect_report_at_end() {
  expected_report >"$e2e_work/expected"
  local size
  size=$(stat -c %s "$e2e_work/expected")
  tail -c "$size" "$1" | cmp -s - "$e2e_work/expected" || {
    tail -c "$size" "$1" | od -c | head -20 >&2
    e2e_fail "the report at the end of the pipe differs"
  }
}

# A full pipe: the notice stays while the write waits; then it drains.
new_pipe
fill_pipe
e2e_start hollimer "LPT1=$fifo"
print_budget
expect_blocked_at_notice
cat "$fifo" >"$e2e_work/drained" &
drainer=$!
e2e_wait_for "Another Analysis Y/N:"
stop_holder
wait "$drainer"
expect_report_at_end "$e2e_work/drained"
e2e_type "N"
e2e_expect_clean_exit

# Each termination signal, and the hang-up, ends a program stuck at the write.
for signal in TERM HUP INT; do
  new_pipe
  fill_pipe
  e2e_start hollimer "LPT1=$fifo"
  print_budget
  expect_blocked_at_notice
  kill "-$signal" "$(e2e_program_pid)"
  e2e_expect_clean_exit 5
  stop_holder
done

# DEVICE NOT READY below the notice; a reader attached and ENTER get the
# whole report, and the program goes on to its question and a clean end.
recover_with_a_reader() {
  e2e_wait_for "DEVICE NOT READY. FIX AND PRESS ENTER."
  e2e_expect_at 13 1 "DEVICE NOT READY. FIX AND PRESS ENTER."
  cat "$fifo" >"$e2e_work/printed" &
  local drainer=$!
  e2e_keys Enter
  e2e_wait_for "Another Analysis Y/N:"
  wait "$drainer"
  expect_printed "$e2e_work/printed"
  e2e_type "N"
  e2e_expect_clean_exit
}

# No reader: DEVICE NOT READY below the notice; once a reader is there,
# ENTER prints the whole report.
new_pipe
e2e_start hollimer "LPT1=$fifo"
print_budget
recover_with_a_reader

# The reader leaves while the program waits to write: DEVICE NOT READY; a
# new reader and ENTER get the whole report (nothing of it had gone out).
new_pipe
fill_pipe
e2e_start hollimer "LPT1=$fifo"
print_budget
expect_blocked_at_notice
stop_holder
recover_with_a_reader
