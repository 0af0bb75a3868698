# brevant in real terminal emulators, typed at with real key events: the line
# editor's keys, the keypad, Alt, the cursor's shapes as drawn, the user's
# own cursor given back, a stop, fg and the end, in each terminal installed
# (E2E_TERMINALS="st pterm": only those). A failed check is told and the rest
# run on. Skipped (77) where no terminal can be tried.
set -euo pipefail

: "${E2E_BIN:?set E2E_BIN to the folder of the built programs}"
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
rows=${E2E_ROWS:-25}

# Every terminal this test knows, in the order tried, and the program that
# must be installed for it. The X terminals run on a private X server and
# get XTEST key events, which xterm takes where it ignores synthetic ones;
# xterm.js runs in headless Chromium and gets the browser's own key events.
# What a terminal shows is read from a typescript of its session.
known=(xterm xterm-256color urxvt kitty alacritty sakura konsole pterm st mlterm xtermjs)
declare -A needs=([xterm]=xterm [xterm-256color]=xterm [urxvt]=urxvt [kitty]=kitty
  [alacritty]=alacritty [sakura]=sakura [konsole]=konsole [pterm]=pterm [st]=stterm
  [mlterm]=mlterm [xtermjs]=chromium)

# Keys a terminal cannot send in its default settings, or only as another
# key (st's Ctrl+Home is Home): the checks that need them are left out
# there, and said so.
declare -A cannot_send=([pterm]="ctrl+Home ctrl+End ctrl+Prior ctrl+Next" [st]="ctrl+Home"
  [mlterm]="KP_Delete")

# xterm.js and what drives it, installed into the build tree (never
# globally) the first time; both sizes of the test share it.
xtermjs_packages=(@xterm/xterm@6.0.0 playwright-core@1.61.1)
xtermjs_modules=${E2E_XTERMJS:-}

"$python" -c 'import pyte' 2>/dev/null || { echo "skipped: python3-pyte is not installed"; exit 77; }
command -v script >/dev/null || { echo "skipped: script is not installed"; exit 77; }

wanted=(${E2E_TERMINALS:-${known[*]}})
for name in "${wanted[@]}"; do
  [[ -n ${needs[$name]:-} ]] || { echo "E2E_TERMINALS: no terminal '$name' (known: ${known[*]})" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# What the terminals and their shells leave in their working folder stays here.
cd "$work"

# Terminals, the browser and the shells keep their settings and caches in
# the test's folder, and find no session bus to start services on; npm
# alone reads the user's own settings (a registry of their choosing).
user_home=$HOME
mkdir -p "$work/home" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_DATA_HOME="$work/home/.local/share" XDG_STATE_HOME="$work/home/.local/state"
export XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
export QT_QPA_PLATFORM=xcb

# What can be tried here, and why not the rest.
to_try=()
x_wanted=0
for name in "${wanted[@]}"; do
  if ! command -v "${needs[$name]}" >/dev/null; then
    echo "skipped $name: ${needs[$name]} is not installed"
    continue
  fi
  to_try+=("$name")
  [[ $name == xtermjs ]] || x_wanted=1
done

if ((x_wanted)); then
  missing=""
  for tool in Xvfb xdotool xset xdpyinfo; do
    command -v "$tool" >/dev/null || missing+=" $tool"
  done
  if [[ -n $missing ]]; then
    echo "skipped the X terminals:$missing not installed"
    x_wanted=0
    for i in "${!to_try[@]}"; do [[ ${to_try[$i]} == xtermjs ]] || unset "to_try[$i]"; done
    to_try=("${to_try[@]}")
  fi
fi

# xterm.js needs node and npm, its packages in the build tree and Chromium.
xtermjs_ready() {
  local tool
  for tool in node npm; do
    command -v "$tool" >/dev/null || { echo "skipped xtermjs: $tool is not installed"; return 1; }
  done
  # Debian 12's own node is 18, the oldest that playwright-core takes.
  local node_major
  node_major=$(node -p 'process.versions.node.split(".")[0]')
  ((node_major >= 18)) || { echo "skipped xtermjs: node $node_major is older than 18"; return 1; }
  [[ -n $xtermjs_modules ]] || { echo "skipped xtermjs: E2E_XTERMJS names no folder for its packages"; return 1; }
  mkdir -p "$xtermjs_modules"
  # One install for both sizes of the test, which may run at the same time.
  if ! HOME=$user_home flock "$xtermjs_modules/.lock" bash -c '
      [[ "$(cat "$1/node_modules/.installed" 2>/dev/null)" == "${*:2}" ]] && exit 0
      npm install --prefix "$1" --cache "$1/npm-cache" --no-save --no-package-lock --no-audit --no-fund \
        --no-update-notifier \
        "${@:2}" >"$1/npm-install.log" 2>&1 && echo "${*:2}" >"$1/node_modules/.installed"' _ "$xtermjs_modules" "${xtermjs_packages[@]}"; then
    echo "skipped xtermjs: npm could not install ${xtermjs_packages[*]} (see $xtermjs_modules/npm-install.log)"
    return 1
  fi
}
for i in "${!to_try[@]}"; do
  [[ ${to_try[$i]} != xtermjs ]] || xtermjs_ready || unset "to_try[$i]"
done
to_try=("${to_try[@]}")
((${#to_try[@]})) || { echo "skipped: no terminal emulator can be tried"; exit 77; }

if ((x_wanted)); then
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
fi

# The shell inside each terminal: job control on, a prompt to wait for, the
# program one word away, and the user's own cursor, a blinking bar, set as a
# user would set it; the terminal is asked back what it holds (DECRQSS), and
# its answer, if any, kept for the test.
cat >"$work/rc" <<EOF
PS1='shell\$ '
go() { '$E2E_BIN/brevant'; }
blinking_bar() {
  local reply=""
  printf '\e[5 q\eP\$q q\e\\\\'
  IFS= read -r -s -t 1 -d '\\' reply
  printf '%s\n' "\$reply" >'$work/'"\$1.reply.new" && mv '$work/'"\$1.reply.new" '$work/'"\$1.reply"
}
EOF

failures="$work/failures"
: >"$failures"

# ---- One terminal, run in a subshell of its own: a check that cannot go on
# ends only that terminal's run, and its processes are stopped on the way out.

name=""
log=""
window=""
tty=""
terminal_pid=""
driver_pid=""

show_screen() { "$python" "$here/typescript_screen.py" "$log" 80 "$rows"; }

# A check that failed: told with the screen, and the run goes on.
failed() {
  echo "FAIL ($name): $*" >>"$failures"
  echo "FAIL ($name): $*" >&2
  echo "--- screen ---" >&2
  show_screen >&2 || true
}

# A check after which nothing can go on in this terminal.
fail() {
  failed "$@"
  echo "--- keys typed (as the terminal sent them) ---" >&2
  od -c "$work/$name.in" 2>/dev/null | tail -20 >&2 || true
  exit 1
}

wait_for() {
  local text=$1 deadline=$((SECONDS + ${2:-15}))
  until show_screen | grep -F -- "$text" >/dev/null; do
    ((SECONDS < deadline)) || fail "timed out waiting for '$text'"
    sleep 0.1
  done
}

# Until the terminal has had nothing more to show for a moment: the cursor
# is read from a screen that stands still.
wait_quiet() {
  local size=-1 deadline=$((SECONDS + 10))
  while [[ "$(stat -c %s "$log")" != "$size" ]] && ((SECONDS < deadline)); do
    size=$(stat -c %s "$log")
    sleep 0.3
  done
}

# The screen row that holds the text, without its trailing blanks.
row_with() { show_screen | grep -F -- "$1" | tail -n 1; }

# All the processes below one, deepest last.
descendants() {
  local child
  for child in $(pgrep -P "$1"); do
    echo "$child"
    descendants "$child"
  done
}

# Ends a process and everything it started, each by its pid: first the
# process itself, which ends its own children, then whatever outlived it.
stop_tree() {
  local pid=$1 others
  others=$(descendants "$pid")
  kill "$pid" 2>/dev/null || true
  for ((i = 0; i < 50; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  for pid in $others; do kill "$pid" 2>/dev/null || true; done
  sleep 0.2
  for pid in $others; do kill -KILL "$pid" 2>/dev/null || true; done
}

# The pid of the brevant that runs in this test's terminal (other tests may
# run brevant at the same time): the one among the terminal's descendants.
program_pid() {
  local pid
  for pid in $(descendants "$terminal_pid"); do
    [[ "$(ps -o comm= -p "$pid" 2>/dev/null)" == brevant ]] && { echo "$pid"; return; }
  done
  return 1
}

# The xterm.js driver, a coprocess: one command a line, one answer a line.
driver() {
  local answer
  echo "$*" >&"${DRIVER[1]}"
  IFS= read -r -t 60 answer <&"${DRIVER[0]}" || fail "the xterm.js driver did not answer '$*'"
  [[ $answer != error:* ]] || fail "xterm.js driver: $answer"
  echo "$answer"
}

press() {
  if [[ $name == xtermjs ]]; then
    driver key "$@" >/dev/null
  else
    xdotool key --delay 40 "$@"
  fi
}

type_text() {
  if [[ $name == xtermjs ]]; then
    driver type "$1" >/dev/null
  else
    xdotool type --delay 40 "$1"
  fi
}

# Num Lock as wanted (on or off), whatever it was. xterm.js is handed keypad
# keys with their meaning already chosen (KP_1 or KP_End).
num_lock() {
  [[ $name != xtermjs ]] || return 0
  local state
  state=$(xset q | sed -n 's/.*Num Lock: *\([a-z]*\).*/\1/p')
  [[ $state == "$1" ]] || xdotool key Num_Lock
}

# The cursor as the terminal draws it now: "block steady", "bar blinking",
# "underline steady", or "hidden"; an X terminal's also with its size in
# pixels. With --shape only the shape ("underline"), which is quicker told.
cursor_now() {
  wait_quiet
  if [[ $name == xtermjs ]]; then
    local seen
    seen=$(driver cursor)
    [[ ${1:-} != --shape ]] || seen=${seen%% *}
    echo "$seen"
  else
    "$python" "$here/cursor_shape.py" "$@" "$window" "$tty"
  fi
}

# Checks the cursor's shape and blink against the expected ones ("bar
# blinking"), or only its shape ("underline").
expect_cursor() {
  local what=$1 expected=$2 seen
  if [[ $expected == *" "* ]]; then
    seen=$(cursor_now)
  else
    seen=$(cursor_now --shape)
  fi
  [[ "$seen " == "$expected "* ]] || failed "$what: the cursor is '$seen', not '$expected'"
}

# Whether a cursor of the shape (a DECSCUSR number) can be seen where the
# program's answers are typed, on a cell of bright yellow on black: urxvt
# draws its cursor, and mlterm its underline and bar, in the terminal's own
# foreground, black by default. Written to the terminal itself, past the
# shell, which is left as it was.
seen_on_black() {
  [[ $name != xtermjs ]] || return 0
  printf '\e[0;1;33;40m \e[D\e[%s q' "$1" >"$tty"
  local seen
  seen=$(cursor_now --shape)
  printf '\e[0m\e[K' >"$tty"
  [[ $seen != hidden ]]
}

start_terminal() {
  # The session, one word for every terminal to start.
  local session="$work/$name.session"
  echo "exec script -q -f -I '$work/$name.in' -O '$log' -c 'bash --rcfile $work/rc --noprofile -i'" >"$session"
  case $name in
    xterm | xterm-256color) xterm -tn "$name" -geometry "80x$rows" -e sh "$session" 2>/dev/null & ;;
    urxvt) urxvt -geometry "80x$rows" -e sh "$session" & ;;
    kitty) kitty -o linux_display_server=x11 -o remember_window_size=no \
      -o initial_window_width=80c -o "initial_window_height=${rows}c" sh "$session" 2>/dev/null & ;;
    alacritty) alacritty -o window.dimensions.columns=80 -o "window.dimensions.lines=$rows" \
      -e sh "$session" 2>/dev/null & ;;
    # sakura's -e takes its words apart again; -x takes one command line.
    sakura) sakura -c 80 -r "$rows" -x "sh $session" 2>/dev/null & ;;
    konsole) konsole --nofork -p TerminalColumns=80 -p "TerminalRows=$rows" -e sh "$session" 2>/dev/null & ;;
    pterm) pterm -geometry "80x$rows" -e sh "$session" 2>/dev/null & ;;
    st) stterm -g "80x$rows" -e sh "$session" 2>/dev/null & ;;
    mlterm) mlterm -g "80x$rows" -e sh "$session" 2>/dev/null & ;;
    xtermjs) TERM=xterm-256color "$python" "$here/xtermjs_bridge.py" "$work/port" "$here/xtermjs_page.html" \
      "$xtermjs_modules/node_modules" "$rows" 80 sh "$session" & ;;
  esac
  terminal_pid=$!
  if [[ $name == xtermjs ]]; then
    for ((i = 0; i < 100; i++)); do [[ -s $work/port ]] && break; sleep 0.05; done
    [[ -s $work/port ]] || fail "the pty bridge did not start"
    coproc DRIVER { exec node "$here/xtermjs_driver.cjs" "$xtermjs_modules/node_modules" "$(command -v chromium)" \
      "$work/chromium-profile" "http://127.0.0.1:$(cat "$work/port")/?rows=$rows&columns=80" 2>"$work/driver.log"; }
    driver_pid=$DRIVER_PID
  fi
  wait_for "shell\$" 30
  [[ $name != xtermjs ]] || return 0
  # The terminal's visible window takes the focus; some make and drop a
  # window of their own first, so the search and the focus are retried.
  local focused=0
  for ((i = 0; i < 100 && !focused; i++)); do
    window=$(xdotool search --onlyvisible --pid "$terminal_pid" 2>/dev/null | tail -n 1) &&
      [[ -n $window ]] && timeout 5 xdotool windowfocus --sync "$window" 2>/dev/null && focused=1
    ((focused)) || sleep 0.1
  done
  ((focused)) || fail "no window to type at"
  # The terminal's own pty: the one script reads the keys from.
  local pid
  for pid in $(descendants "$terminal_pid"); do
    [[ "$(ps -o comm= -p "$pid")" == script ]] && tty=$(readlink "/proc/$pid/fd/0") && break
  done
  [[ -n $tty ]] || fail "no pty of the terminal's own"
  [[ "$(stty -F "$tty" size)" == "$rows 80" ]] || fail "the terminal is $(stty -F "$tty" size), not $rows rows by 80"
}

stop_terminal() {
  if [[ -n $driver_pid ]]; then
    # Its input closed, the driver closes the browser and ends.
    local input=${DRIVER[1]:-}
    [[ -z $input ]] || exec {input}>&-
    stop_tree "$driver_pid"
  fi
  [[ -z $terminal_pid ]] || stop_tree "$terminal_pid"
  driver_pid=""
  terminal_pid=""
}

# A row of the line editor's checks: what it is, the text typed first, the
# keys, and the answer they leave; each starts on a line cleared with Esc.
line_editor=(
  "Home and Right|12345|End Left Left Home Right 9|19345"
  "Left|12345|Left Left 9|12395"
  "End|12345|Home End 9|123459"
  "Del|12345|Home Delete|2345"
  "Ins|12345|Home Insert 9|912345"
  "Ins twice|123|Home Insert Insert 9|923"
  "Backspace|12345|Left Left BackSpace|1245"
  "Ctrl+End|12345|Home Right Right ctrl+End|12"
  "Ctrl+Left and Ctrl+Right|12 34 56|ctrl+Left ctrl+Left 9 ctrl+Right 8|12 94 86"
  "Tab|12|Tab 3|12      3"
  "Esc|123|Escape 4|4"
  "keys without a use|12|Up Down Prior Next F2 F5 F12 3|123"
  "Ctrl+Home|12|ctrl+Home 3|123"
  "Ctrl+PgUp and Ctrl+PgDn|12|ctrl+Prior ctrl+Next 3|123"
  "Alt with a letter or a digit|12|alt+a alt+x alt+1 3|123"
)
keypad_on=(
  "the keypad's digits with Num Lock on||KP_1 KP_2 KP_3 KP_4 KP_5 KP_6 KP_7 KP_8 KP_9 KP_0 KP_Decimal|1234567890."
  "the keypad's signs||KP_Add KP_Subtract KP_Multiply KP_Divide|+-*/"
)
keypad_off=(
  "the keypad's Home and Right with Num Lock off|12345|KP_Home KP_Right 9|19345"
  "the keypad's End and Left with Num Lock off|12345|Home KP_End KP_Left 9|12349"
  "the keypad's Ins with Num Lock off|12345|Home KP_Insert 9|912345"
  "the keypad's Del with Num Lock off|12345|Home KP_Delete|2345"
  "the keypad's keys without a use with Num Lock off|12|KP_Up KP_Down KP_Prior KP_Next KP_Begin 3|123"
)

answer_now() {
  local row
  row=$(row_with 'fixed costs & expenses $')
  echo "${row#*fixed costs & expenses \$ }"
}

# Types each row at the prompt of fixed costs and checks the answer it leaves.
check_rows() {
  local row what typed keys expected key skip deadline
  for row in "$@"; do
    IFS='|' read -r what typed keys expected <<<"$row"
    skip=""
    for key in $keys; do
      [[ " ${cannot_send[$name]:-} " != *" $key "* ]] || skip+=" $key"
    done
    if [[ -n $skip ]]; then
      echo "not checked in $name, which cannot send$skip: $what"
      continue
    fi
    press Escape
    # Esc waits 25 ms for a key that would make it Alt with that key.
    sleep 0.1
    [[ -z $typed ]] || type_text "$typed"
    press $keys
    deadline=$((SECONDS + 5))
    until [[ "$(answer_now)" == "$expected" ]] || ((SECONDS >= deadline)); do sleep 0.1; done
    [[ "$(answer_now)" == "$expected" ]] ||
      failed "$what: '$typed' and $keys left '$(answer_now)', not '$expected'"
  done
}

# The cursor while an answer is typed: an underline in overwrite mode, a
# block in insert mode, where the terminal can show them on the program's
# black; elsewhere at least a cursor that can be seen.
check_shapes() {
  if ((!shapes)); then
    echo "not checked in $name, which draws one cursor shape only: the cursor shapes"
    return
  fi
  if ((underline_seen)); then
    expect_cursor "the overwrite cursor" underline
  elif ((block_seen)); then
    echo "only checked in $name, where an underline cannot be seen on black: that the overwrite cursor shows"
    [[ "$(cursor_now --shape)" != hidden ]] || failed "the overwrite cursor: none can be seen"
  fi
  press Insert
  if ((block_seen)); then
    expect_cursor "the insert cursor" block
  else
    echo "not checked in $name, where no cursor can be seen on black: the cursor shapes"
  fi
  press Insert
}

try_terminal() {
  name=$1
  log="$work/$name.log"
  : >"$log"
  rm -f "$work/port"
  trap stop_terminal EXIT
  start_terminal

  # The terminal's own cursor, and the user's blinking bar, which the program
  # must give back exactly where the terminal can tell what it was, and
  # elsewhere the terminal's own cursor.
  local own user back reply underline_seen=1 block_seen=1
  own=$(cursor_now)
  seen_on_black 4 || underline_seen=0
  seen_on_black 2 || block_seen=0
  type_text "blinking_bar $name"
  press Return
  for ((i = 0; i < 50; i++)); do [[ -e $work/$name.reply ]] && break; sleep 0.1; done
  [[ -e $work/$name.reply ]] || fail "the shell did not set the cursor"
  reply=$(cat "$work/$name.reply")
  user=$(cursor_now)
  back=$own
  [[ ! $reply =~ 1\$r[0-9]+\ q ]] || back=$user
  back=$(cut -d' ' -f1,2 <<<"$back")
  echo "$name: its own cursor '$own', the user's '$user', given back '$back'"
  # A terminal that drew the bar can show the program's cursor shapes.
  local shapes=0
  [[ $user == bar* ]] && shapes=1

  type_text go
  press Return
  wait_for "Press SpaceBar"
  press space
  wait_for "Enter selection:"
  # The keypad with Num Lock on types digits, and its Enter is Enter.
  num_lock on
  press KP_1 KP_Enter
  wait_for "fixed costs & expenses \$"

  check_shapes

  check_rows "${line_editor[@]}" "${keypad_on[@]}"
  num_lock off
  check_rows "${keypad_off[@]}"
  num_lock on

  press Escape
  sleep 0.1
  type_text 13495
  press KP_Enter
  wait_for "(Ex: .45)"

  # A stop at a prompt gives the shell the user's own cursor back.
  local program
  program=$(program_pid) || fail "no brevant to stop"
  kill -TSTP "$program"
  wait_for "Stopped"
  expect_cursor "the cursor at a stop" "$back"
  if [[ $name == xterm || $name == xterm-256color ]]; then
    # xterm's own Alt key (8-bit, here) is back: Alt+A types á at the shell.
    press alt+a
    wait_for "shell\$ á"
    press BackSpace
  fi
  type_text fg
  press Return
  ((!shapes || !underline_seen)) || expect_cursor "the overwrite cursor after fg" underline
  type_text .45
  press Return
  # 13495 / (1 - .45): the answers as typed with the keypad.
  wait_for "\$   24536.36 of sales revenue."
  press Return
  wait_for "Enter selection:"
  type_text 17
  press Return

  # The end: status 0, and the user's own cursor back.
  for ((i = 0; i < 100; i++)); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$program" 2>/dev/null && fail "brevant did not end"
  type_text 'echo status $?'
  press Return
  wait_for "status 0"
  expect_cursor "the cursor at the end" "$back"
  if [[ $name == xtermjs ]]; then
    local options
    options=$(driver options)
    [[ $options == "bar blinking" ]] || failed "the end: xterm.js's own cursor options are '$options', not 'bar blinking'"
  fi
}

started=$SECONDS
for terminal in "${to_try[@]}"; do
  before=$(wc -l <"$failures")
  terminal_started=$SECONDS
  set +e
  (set -e; try_terminal "$terminal")
  status=$?
  set -e
  if ((status == 0)) && (($(wc -l <"$failures") == before)); then
    echo "ok: $terminal ($((SECONDS - terminal_started)) s)"
  else
    (($(wc -l <"$failures") > before)) ||
      echo "FAIL ($terminal): the test's own step failed (bash -x $0 shows which)" >>"$failures"
    echo "FAILED: $terminal ($((SECONDS - terminal_started)) s)"
  fi
done
echo "tried ${#to_try[@]} terminals at 80x$rows in $((SECONDS - started)) s"
if [[ -s $failures ]]; then
  echo "--- failed checks ---"
  cat "$failures"
  exit 1
fi
