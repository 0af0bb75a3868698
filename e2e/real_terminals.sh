# brevant in real terminal emulators (xterm as xterm and xterm-256color,
# urxvt, kitty and alacritty, where each is installed) on a private X server,
# typed at with real key events (XTEST, which xterm takes where it ignores
# synthetic ones). In each: the keypad types digits with Num Lock on and is
# Home, arrows, Del and Ins with it off; keypad Enter is Enter; Alt with a
# letter or digit types nothing; a job-control stop gives the shell its own
# cursor shape (and xterm its own Alt key) back, and fg takes the program up
# again. What each terminal shows is read from a typescript of the session.
# Skipped (77) where Xvfb, xdotool, script or python3-pyte is missing.
set -euo pipefail

: "${E2E_BIN:?set E2E_BIN to the folder of the built programs}"
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3

for tool in Xvfb xdotool xset script; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
"$python" -c 'import pyte' 2>/dev/null || { echo "skipped: python3-pyte is not installed"; exit 77; }

work=$(mktemp -d)
xvfb_pid=""
terminal_pid=""
cleanup() {
  [[ -z $terminal_pid ]] || kill "$terminal_pid" 2>/dev/null || true
  [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: the first number with neither a socket nor a lock.
display=90
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do ((display += 1)); done
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for ((i = 0; i < 100; i++)); do
  xdpyinfo >/dev/null 2>&1 && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log"; echo "FAIL: Xvfb did not start"; exit 1; }
  sleep 0.05
done

name=""
log=""
fail() {
  echo "FAIL ($name): $*" >&2
  echo "--- screen ---" >&2
  show_screen >&2 || true
  echo "--- keys typed (as the terminal sent them) ---" >&2
  od -c "$work/$name.in" 2>/dev/null | head -40 >&2 || true
  exit 1
}

show_screen() { "$python" "$here/typescript_screen.py" "$log" 80 24; }

wait_for() {
  local text=$1 deadline=$((SECONDS + ${2:-15}))
  until show_screen | grep -F -- "$text" >/dev/null; do
    ((SECONDS < deadline)) || fail "timed out waiting for '$text'"
    sleep 0.1
  done
}

# The screen row that holds the text, without its trailing blanks.
row_with() { show_screen | grep -F -- "$1" | tail -n 1; }

keys() { xdotool key --delay 40 "$@"; }

# Num Lock as wanted (on or off), whatever it was.
num_lock() {
  local state
  state=$(xset q | sed -n 's/.*Num Lock: *\([a-z]*\).*/\1/p')
  [[ $state == "$1" ]] || xdotool key Num_Lock
}

# The shell inside each terminal: job control on, a prompt to wait for, and
# the program one word away.
cat >"$work/rc" <<EOF
PS1='shell\$ '
go() { '$E2E_BIN/brevant'; }
EOF

# The last cursor shape (DECSCUSR parameter) written before the text first
# appears after the place given, or "none".
last_shape_before() {
  "$python" - "$log" "$1" "$2" <<'EOF'
import re, sys
data = open(sys.argv[1], "rb").read()
start = int(sys.argv[3])
end = data.find(sys.argv[2].encode(), start)
shapes = re.findall(rb"\x1b\[(\d*) q", data[start:end if end >= 0 else len(data)])
print(shapes[-1].decode() or "0" if shapes else "none")
EOF
}

log_size() { stat -c %s "$log"; }

# The pid of the brevant that runs in this test's terminal (other tests may
# run brevant at the same time): the one among the terminal's descendants.
program_pid() {
  local pids=("$terminal_pid") pid child
  while ((${#pids[@]})); do
    pid=${pids[0]}
    pids=("${pids[@]:1}")
    [[ "$(ps -o comm= -p "$pid" 2>/dev/null)" == brevant ]] && { echo "$pid"; return; }
    for child in $(pgrep -P "$pid"); do pids+=("$child"); done
  done
  return 1
}

try_terminal() {
  name=$1
  shift
  log="$work/$name.log"
  : >"$log"
  local session="script -q -f -I $work/$name.in -O $log -c 'bash --rcfile $work/rc --noprofile -i'"
  case $name in
    xterm-*) xterm -tn "${name#xterm-}" -geometry 80x24 -e sh -c "$session" 2>/dev/null & ;;
    urxvt) urxvt -geometry 80x24 -e sh -c "$session" & ;;
    kitty) kitty -o linux_display_server=x11 -o remember_window_size=no \
      -o initial_window_width=80c -o initial_window_height=24c sh -c "$session" 2>/dev/null & ;;
    alacritty) alacritty -o window.dimensions.columns=80 -o window.dimensions.lines=24 \
      -e sh -c "$session" 2>/dev/null & ;;
  esac
  terminal_pid=$!
  wait_for "shell\$"
  # The terminal's visible window takes the focus; some make and drop a
  # window of their own first, so the search and the focus are retried.
  local window="" focused=0
  for ((i = 0; i < 100 && !focused; i++)); do
    window=$(xdotool search --onlyvisible --pid "$terminal_pid" 2>/dev/null | tail -n 1) &&
      [[ -n $window ]] && timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null && focused=1
    ((focused)) || sleep 0.1
  done
  ((focused)) || fail "no window to type at"

  xdotool type go
  keys Return
  wait_for "Press SpaceBar"
  keys space
  wait_for "Enter selection:"
  # The keypad with Num Lock on types digits, and its Enter is Enter.
  num_lock on
  keys KP_1 KP_Enter
  wait_for "fixed costs & expenses \$"
  keys KP_1 KP_2 alt+a alt+x alt+1
  wait_for "$ 12"
  sleep 0.3
  [[ "$(row_with 'fixed costs & expenses')" == *'$ 12' ]] ||
    fail "Alt keys typed something: '$(row_with 'fixed costs & expenses')'"
  # With Num Lock off it moves and edits: Home, Right, Del, End, Left, Ins.
  keys Escape 1 2 3 4 5
  wait_for "$ 12345"
  num_lock off
  keys KP_Home KP_Right KP_Delete KP_End KP_Left KP_Insert 9
  num_lock on
  wait_for "$ 13495"
  [[ "$(row_with 'fixed costs & expenses')" == *'$ 13495' ]] ||
    fail "the keypad typed: '$(row_with 'fixed costs & expenses')'"
  keys KP_Enter
  wait_for "(Ex: .45)"

  # A stop at a prompt, whose cursor is the underline (4): the shell gets
  # the terminal's own shape back.
  local mark
  mark=$(log_size)
  local program
  program=$(program_pid) || fail "no brevant to stop"
  kill -TSTP "$program"
  wait_for "Stopped"
  local shape
  shape=$(last_shape_before "Stopped" "$mark")
  [[ $shape != 4 ]] || fail "the shell was left with the program's underline cursor"
  if [[ $name == xterm-* ]]; then
    # xterm's own Alt key (8-bit, here) is back: Alt+A types á at the shell.
    keys alt+a
    wait_for "shell\$ á"
    keys BackSpace
  fi
  xdotool type fg
  keys Return
  wait_for "(Ex: .45)"
  keys period 4 5 Return
  # 13495 / (1 - .45): the answers as typed with the keypad.
  wait_for "\$   24536.36 of sales revenue."

  kill "$program" 2>/dev/null || true
  kill "$terminal_pid" 2>/dev/null || true
  wait "$terminal_pid" 2>/dev/null || true
  terminal_pid=""
  echo "ok: $name"
}

tried=0
command -v xterm >/dev/null && { try_terminal xterm-xterm; try_terminal xterm-xterm-256color; tried=1; }
command -v urxvt >/dev/null && { try_terminal urxvt; tried=1; }
command -v kitty >/dev/null && { try_terminal kitty; tried=1; }
command -v alacritty >/dev/null && { try_terminal alacritty; tried=1; }
((tried)) || { echo "skipped: no terminal emulator is installed"; exit 77; }
