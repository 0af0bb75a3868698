# Too little memory to start: under every ulimit -v from below what the
# loader needs up to where the title screen shows, each program either never
# runs (the loader refuses, status 127) or says "<program>: not enough memory"
# in one line, ends with status 0 and leaves the terminal modes as they were.
# No abort, no message from ncurses, no claim that the terminal is unusable.
source "$(dirname "$0")/lib.sh"

if [[ "${E2E_SANITIZED:-0}" == 1 ]]; then
  echo "skipped: the sanitizers reserve far more address space than any limit here leaves"
  exit 77
fi

lowest=4096 highest=16384 step=32  # KiB

# One shell in the pane runs the program under each limit in turn and keeps
# the modes before and after, the status and what went to stderr. A program
# that starts (status 124) is ended by a termination signal after a second,
# and ends the scan.
scan() {
  local program=$1 results="$e2e_work/$1"
  mkdir -p "$results"
  cat >"$e2e_work/scan.sh" <<SCAN
for ((limit = $lowest; limit <= $highest; limit += $step)); do
  stty -g >'$results/before.'\$limit
  timeout --foreground 1 bash -c "ulimit -v \$limit; exec '$E2E_BIN/$program'" 2>'$results/stderr.'\$limit
  echo \$? >'$results/status.'\$limit
  stty -g >'$results/after.'\$limit
  [[ \$(cat '$results/status.'\$limit) == 124 ]] && break
done
echo done >'$results/done'
sleep 30
SCAN
  e2e_tmux new-session -d -x 80 -y 25 "bash '$e2e_work/scan.sh'"
  local deadline=$((SECONDS + 60))
  until [[ -e "$results/done" ]]; do
    ((SECONDS < deadline)) || e2e_fail "$program: the scan did not end"
    sleep 0.1
  done

  local limit status said refused=0 started=""
  for ((limit = lowest; limit <= highest; limit += step)); do
    [[ -e "$results/status.$limit" ]] || break
    status=$(cat "$results/status.$limit")
    said=$(cat "$results/stderr.$limit")
    case $status in
      127) ;;  # the loader could not map the libraries: none of the program ran
      124) started=$limit ;;
      0)
        [[ "$said" == "$program: not enough memory" ]] ||
          e2e_fail "$program under ulimit -v $limit said '$said'"
        refused=$((refused + 1))
        ;;
      *) e2e_fail "$program under ulimit -v $limit: status $status, '$said'" ;;
    esac
    cmp -s "$results/before.$limit" "$results/after.$limit" ||
      e2e_fail "$program under ulimit -v $limit changed the terminal modes"
  done
  [[ -n "$started" ]] || e2e_fail "$program never started, not even under ulimit -v $highest"
  ((refused >= 3)) ||
    e2e_fail "$program: only $refused limits below its start ($started KiB) said not enough memory"
  echo "$program: not enough memory under $refused limits, started under ulimit -v $started"
  e2e_cleanup
  e2e_setup
}

scan brevant
scan castrane
scan hollimer
