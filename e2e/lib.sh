# Shared functions of the end-to-end tests. Each test runs a built program in
# a private tmux server (its own socket and config) at 80 x 25, or at 80 x
# E2E_ROWS (24: the first size of most terminal windows), sends keys, and
# waits for the pane to show what it expects, with a deadline.
# A failure prints the screen and the keys that were sent.
set -euo pipefail

: "${E2E_BIN:?set E2E_BIN to the folder of the built programs}"
e2e_rows=${E2E_ROWS:-25}

# A fresh private tmux server and work folder; a test that runs a program
# twice calls it again. The server and folder of the run before are ended
# first: with remain-on-exit a forgotten server would outlive the test.
e2e_setup() {
  [[ -z "${e2e_work:-}" ]] || e2e_cleanup
  e2e_work=$(mktemp -d)
  e2e_socket="$e2e_work/tmux.sock"
  e2e_sent=()
  # The printer of a test: an empty file for paper (the programs never create
  # it), and a link that can stand for a full printer and later for the paper.
  e2e_paper="$e2e_work/paper"
  e2e_printer_link="$e2e_work/lpt1"
  : >"$e2e_paper"
  printf '%s\n' 'set -g default-terminal tmux-256color' 'set -g status off' \
    'set -g remain-on-exit on' >"$e2e_work/tmux.conf"
}

e2e_tmux() { tmux -S "$e2e_socket" -f "$e2e_work/tmux.conf" "$@"; }

e2e_cleanup() {
  e2e_tmux kill-server 2>/dev/null || true
  rm -rf "$e2e_work"
}

e2e_setup
trap e2e_cleanup EXIT

# The printer link points at /dev/full, which fails every write as out of paper.
e2e_full_printer() { ln -sfn /dev/full "$e2e_printer_link"; }
# The printer link points at the paper: the printer is fixed.
e2e_fix_printer() { ln -sfn "$e2e_paper" "$e2e_printer_link"; }

# Starts a program (name in E2E_BIN, then its environment as NAME=value words)
# in a shell that records the terminal modes before and after it, and its
# exit status. With --before 'commands' first, the program runs in a subshell
# after those commands, e.g. --before 'ulimit -f 1' to limit only the program.
# With --args 'words' the program gets those arguments. The shell stays a
# while after the program, so that what the program wrote last can still be
# read on the pane: tmux may not show output that comes just before the end.
e2e_start() {
  local before="" arguments=""
  while [[ $1 == --* ]]; do
    case $1 in
      --before) before=$2 ;;
      --args) arguments=$2 ;;
      *) e2e_fail "e2e_start: unknown option $1" ;;
    esac
    shift 2
  done
  local program=$1
  shift
  local command run="env $* '$E2E_BIN/$program' $arguments"
  [[ -z "$before" ]] || run="($before; exec $run)"
  command="stty -g >'$e2e_work/stty.before'; $run; echo \$? >'$e2e_work/status'; stty -g >'$e2e_work/stty.after'; sleep 30"
  e2e_tmux new-session -d -x 80 -y "$e2e_rows" "$command"
}

e2e_screen() { e2e_tmux capture-pane -p -t 0; }
e2e_screen_colours() { e2e_tmux capture-pane -p -e -t 0; }
e2e_row() { e2e_screen | sed -n "${1}p"; }

e2e_fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  e2e_screen >&2 || true
  echo "--- keys sent ---" >&2
  printf '%s\n' "${e2e_sent[@]}" >&2
  exit 1
}

# Sends tmux key names (Enter, Escape, Home, C-c, ...).
e2e_keys() {
  e2e_sent+=("keys: $*")
  e2e_tmux send-keys -t 0 "$@"
}

# Sends text literally, also a text that starts with "-".
e2e_type() {
  e2e_sent+=("text: $1")
  e2e_tmux send-keys -t 0 -l -- "$1"
}

# Waits for a prompt, types the answer and Enter.
e2e_answer() {
  e2e_wait_for "$1"
  e2e_type "$2"
  e2e_keys Enter
}

# Waits until the screen shows the text (fixed string), 10 s at most.
e2e_wait_for() {
  local text=$1 deadline=$((SECONDS + ${2:-10}))
  until e2e_screen | grep -qF -- "$text"; do
    ((SECONDS < deadline)) || e2e_fail "timed out waiting for '$text'"
    sleep 0.05
  done
}

# Waits until a row of the screen reads exactly the text (trailing blanks ignored).
e2e_wait_row() {
  local row=$1 text=$2 deadline=$((SECONDS + ${3:-10}))
  until [[ "$(e2e_row "$row" | sed 's/ *$//')" == "$text" ]]; do
    ((SECONDS < deadline)) || e2e_fail "timed out waiting for row $row to read '$text'"
    sleep 0.05
  done
}

# Waits until a row reads exactly the text from a column to its end (trailing
# blanks ignored).
e2e_wait_from() {
  local row=$1 column=$2 text=$3 deadline=$((SECONDS + ${4:-10})) line
  while true; do
    line=$(e2e_row "$row")
    line=${line:column-1}
    [[ "${line%"${line##*[! ]}"}" == "$text" ]] && return 0
    ((SECONDS < deadline)) || e2e_fail "timed out waiting for row $row from column $column to read '$text'"
    sleep 0.05
  done
}

# Checks the text at a row and column (counted from 1, in characters).
e2e_expect_at() {
  local row=$1 column=$2 text=$3 line
  line=$(e2e_row "$row")
  [[ "${line:column-1:${#text}}" == "$text" ]] ||
    e2e_fail "row $row column $column: expected '$text', found '${line:column-1:${#text}}'"
}

# The pid of the program the shell of the pane started.
e2e_program_pid() {
  local shell
  shell=$(e2e_tmux display-message -p -t 0 '#{pane_pid}')
  pgrep -P "$shell" | head -n 1
}

# Waits for the program to end and checks that it ended with status 0 and
# left the terminal modes as it found them.
e2e_expect_clean_exit() {
  local deadline=$((SECONDS + ${1:-10}))
  until [[ -s "$e2e_work/stty.after" ]]; do
    ((SECONDS < deadline)) || e2e_fail "program did not end"
    sleep 0.05
  done
  [[ "$(cat "$e2e_work/status")" == 0 ]] || e2e_fail "exit status $(cat "$e2e_work/status")"
  cmp -s "$e2e_work/stty.before" "$e2e_work/stty.after" || e2e_fail "terminal modes changed"
}
