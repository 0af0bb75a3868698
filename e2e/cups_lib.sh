# A private CUPS spooler for the end-to-end tests, sourced after lib.sh. It
# has its own server root, spool, logs and state in a temporary folder,
# listens only on a Unix socket there (no TCP port), and is stopped by its
# pid when the test ends. It touches nothing system-wide and runs as root or
# as a normal user. Two queues:
#   raw  the tests' own backend (cups_backend.sh): each job's bytes land in
#        $cups_jobs; a file can make it fail;
#   pdf  a file: device that turns text into a PDF (texttopdf, no Ghostscript).
# The programs find it through CUPS_SERVER; $cups_env holds the settings.

for tool in /usr/sbin/cupsd lpadmin lpstat cupsaccept cupsreject pdfinfo pdftoppm; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (packages cups-daemon cups-client cups-filters poppler-utils)"
    exit 77
  fi
done
[[ -x /usr/lib/cups/filter/texttopdf ]] || { echo "SKIP: cups-filters is not installed"; exit 77; }

cups_dir=$(mktemp -d)
cups_jobs="$cups_dir/jobs"
cups_pdf="$cups_dir/out/report.pdf"
cups_pid=""
# What a program needs to reach the private spooler and nothing else: no
# user's lpoptions, no system client.conf, no printer named elsewhere.
cups_env=(-u LPDEST -u PRINTER -u LPT1 "CUPS_SERVER=$cups_dir/cups.sock"
  "CUPS_SERVERROOT=$cups_dir" "HOME=$cups_dir/home")

cups_client() { env "${cups_env[@]}" "$@"; }

# An administrative command (lpadmin, cupsaccept, cupsreject), tried again
# while a spooler that has just started still answers "service unavailable".
cups_admin() {
  local deadline=$((SECONDS + 10)) output
  until output=$(cups_client "$@" 2>&1); do
    ((SECONDS < deadline)) || e2e_fail "$* failed: $output"
    sleep 0.05
  done
}

cups_write_config() {
  mkdir -p "$cups_dir"/{bin/backend,spool,cache,state,log,ssl,out,home,jobs}
  # Filters run as lp when the spooler runs as root.
  mkdir -m 1777 "$cups_dir/tmp"
  chmod 0755 "$cups_dir"
  chmod 1777 "$cups_jobs"
  local part
  for part in filter daemon cgi-bin driver monitor notifier; do
    ln -s "/usr/lib/cups/$part" "$cups_dir/bin/$part"
  done
  # 0700: run as the spooler's own user (root runs it as root, not as lp).
  install -m 0700 "$(dirname "${BASH_SOURCE[0]}")/cups_backend.sh" "$cups_dir/bin/backend/capture"
  cat >"$cups_dir/cups-files.conf" <<CONF
ServerRoot $cups_dir
ServerBin $cups_dir/bin
RequestRoot $cups_dir/spool
TempDir $cups_dir/tmp
CacheDir $cups_dir/cache
StateDir $cups_dir/state
ServerKeychain $cups_dir/ssl
AccessLog $cups_dir/log/access_log
ErrorLog $cups_dir/log/error_log
PageLog $cups_dir/log/page_log
Printcap $cups_dir/printcap
FileDevice Yes
SystemGroup $(id -gn)
CONF
  cat >"$cups_dir/cupsd.conf" <<CONF
Listen $cups_dir/cups.sock
Browsing No
WebInterface No
ErrorPolicy stop-printer
JobRetryInterval 5
LogLevel info
<Location />
Order allow,deny
Allow all
</Location>
CONF
  # The generic PDF printer, with its PDF going to the file unchanged.
  sed -e '/^\*cupsFilter:/a *cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"' \
    /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd >"$cups_dir/pdf.ppd"
}

# Starts the spooler and waits until it answers.
cups_start() {
  (
    # The spooler must not hold the test's descriptors (a pipe's writer kept
    # open there keeps its reader from seeing the end).
    for fd in /proc/$BASHPID/fd/*; do
      fd=${fd##*/}
      ((fd > 2)) && eval "exec $fd>&-"
    done
    exec env "${cups_env[@]}" /usr/sbin/cupsd -f -c "$cups_dir/cupsd.conf" \
      -s "$cups_dir/cups-files.conf" </dev/null >>"$cups_dir/log/cupsd.out" 2>&1
  ) &
  cups_pid=$!
  local deadline=$((SECONDS + 10))
  until cups_client lpstat -r >/dev/null 2>&1; do
    ((SECONDS < deadline)) || e2e_fail "the private spooler did not start: $(tail -5 "$cups_dir/log/error_log" 2>/dev/null)"
    sleep 0.02
  done
}

cups_stop() {
  [[ -n "$cups_pid" ]] || return 0
  # A spooler that a test froze (SIGSTOP) takes the signal only once it runs.
  kill "$cups_pid" 2>/dev/null || true
  kill -CONT "$cups_pid" 2>/dev/null || true
  wait "$cups_pid" 2>/dev/null || true
  cups_pid=""
}

cups_add_queues() {
  cups_admin lpadmin -p raw -E -v "capture:$cups_jobs"
  cups_admin lpadmin -p pdf -E -v "file://$cups_pdf" -P "$cups_dir/pdf.ppd" -o PageSize=A4
}

# Waits until the spooler has no job left to do.
cups_wait_idle() {
  local deadline=$((SECONDS + ${1:-20}))
  until [[ -z "$(cups_client lpstat -o 2>/dev/null)" ]]; do
    ((SECONDS < deadline)) || e2e_fail "jobs left in the spooler: $(cups_client lpstat -o)"
    sleep 0.05
  done
}

cups_job_count() { find "$cups_jobs" -name 'job-*' | wc -l; }

# The bytes of the only job the raw queue got.
cups_only_job() {
  cups_wait_idle
  local count
  count=$(cups_job_count)
  [[ "$count" == 1 ]] || e2e_fail "the raw queue got $count jobs, not one"
  find "$cups_jobs" -name 'job-*' -print -quit
}

# The options the only job of the raw queue was sent with, as its backend
# got them: name=value words.
cups_only_job_options() {
  local job
  job=$(cups_only_job)
  cat "$cups_jobs/options-${job##*/job-}"
}

# The page count of the PDF queue's last job.
cups_pdf_pages() { pdfinfo "$cups_pdf" | awk '/^Pages:/ { print $2 }'; }

# The PDF queue's first page as an image at 50 dpi: the number of text lines
# on it (bands of rows with ink), the rightmost column with ink, and the
# page's width in pixels. A blank page has no lines; a report whose lines
# wrapped has more of them.
cups_pdf_ink() {
  pdftoppm -r 50 -gray -f 1 -l 1 "$cups_pdf" "$cups_dir/page" || e2e_fail "pdftoppm failed"
  local image="$cups_dir/page-1.pgm" width height
  [[ -f "$image" ]] || image=$(find "$cups_dir" -maxdepth 1 -name 'page-*.pgm' -print -quit)
  # A binary PGM: "P5", width, height, 255, then one byte a pixel.
  read -r width height < <(head -c 20 "$image" | tr -s ' \n' ' ' | awk '{ print $2, $3 }')
  tail -c $((width * height)) "$image" | od -An -v -tu1 -w"$width" |
    awk -v width="$width" '
      { ink = 0; for (i = 1; i <= NF; i++) if ($i < 128) { ink = 1; if (i > right) right = i } }
      ink && !inside { lines++ }
      { inside = ink }
      END { printf "%d %d %d\n", lines, right, width }'
}

cups_cleanup() {
  cups_stop
  rm -rf "$cups_dir"
}

trap 'cups_cleanup; e2e_cleanup' EXIT
cups_write_config
cups_start
cups_add_queues
