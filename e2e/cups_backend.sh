#!/bin/sh
# The tests' own CUPS backend: it copies each job's bytes into the folder its
# device URI names (capture:FOLDER), as job-N, and the job's options (its
# fifth argument) into options-N. A file FOLDER/fail holding an
# exit status makes it fail with that status instead (1 failed, 4 stop the
# queue, 6 retry), after reporting FOLDER/fail-state on stderr if present.
if [ $# -eq 0 ]; then
  echo 'direct capture "Unknown" "Test capture"'
  exit 0
fi
folder=${DEVICE_URI#capture:}
if [ -f "$folder/fail" ]; then
  [ -f "$folder/fail-state" ] && echo "STATE: $(cat "$folder/fail-state")" >&2
  exit "$(cat "$folder/fail")"
fi
printf '%s\n' "$5" >"$folder/options-$1"
cat ${6:+"$6"} >"$folder/.job-$1"
mv "$folder/.job-$1" "$folder/job-$1"
