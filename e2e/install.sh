# The install tree. "programs": cmake --install into a temporary prefix puts
# the built programs, the console library, the manual pages and the package
# documents where they belong and nothing else, and the programs run from a
# moved copy of that tree with only their own RUNPATH to find the library.
# "pages": the installed manual pages read cleanly with man -l and are found
# by name.
#
# Usage: install.sh programs|pages CMAKE BUILD_DIR BUILT_BIN BINDIR LIBDIR MANDIR DOCDIR
# (BUILT_BIN is the build's program folder; LIBDIR is the console library's
# own folder; the last four are relative to the prefix.) Exit status 77 is a
# skip.
set -euo pipefail

part=$1 cmake=$2 build_dir=$3 built_bin=$4 bindir=$5 libdir=$6 mandir=$7 docdir=$8
programs=(brevant castrane hollimer)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Installs the build into a fresh prefix; DESTDIR would send it elsewhere.
install_into() {
  env -u DESTDIR "$cmake" --install "$build_dir" --prefix "$1" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    fail "cmake --install $build_dir --prefix $1 failed"
  }
}

# The files and links under a folder, relative to it, one a line, sorted.
tree_listing() { (cd "$1" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort); }

built_programs() {
  local program
  for program in "${programs[@]}"; do
    if [[ -x "$built_bin/$program" ]]; then echo "$program"; fi
  done
}

# Every built program in bindir, the console library in its folder (without
# the libconsole.so link, since no headers are installed to build against
# it), the three pages compressed in man1, the copyright and the changelog:
# no static library, no test program, nothing more.
check_tree_contents() {
  local tree=$1 program page expected
  expected=$(
    for program in $(built_programs); do echo "$bindir/$program"; done
    echo "$libdir/libconsole.so.1"
    echo "$libdir/libconsole.so.1.0.0"
    for page in "${programs[@]}"; do echo "$mandir/man1/$page.1.gz"; done
    echo "$docdir/copyright"
    echo "$docdir/changelog.gz"
  )
  expected=$(LC_ALL=C sort <<<"$expected")
  if [[ "$(tree_listing "$tree")" != "$expected" ]]; then
    diff <(echo "$expected") <(tree_listing "$tree") >&2 || true
    fail "installed files differ from the expected ones (< expected, > installed)"
  fi
}

# The program needs libconsole.so.1 and looks for it only relative to its own
# folder: one RUNPATH entry, $ORIGIN and the way from bindir to libdir.
check_runpath() {
  local file=$1 dynamic runpath expected
  expected="\$ORIGIN/$(realpath -m --relative-to="/prefix/$bindir" "/prefix/$libdir")"
  dynamic=$(readelf -d "$file")
  grep -qF '[libconsole.so.1]' <<<"$dynamic" || fail "$file does not need libconsole.so.1"
  runpath=$(sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p' <<<"$dynamic")
  [[ "$runpath" == "$expected" ]] || fail "$file has the library path '$runpath', expected '$expected'"
}

# The library has no library path of its own: what it needs, the spooler's
# library among it, comes from the system's library path.
check_library_has_no_runpath() {
  local dynamic
  dynamic=$(readelf -d "$1")
  ! grep -qE '\(R(UN)?PATH\)' <<<"$dynamic" || fail "$1 has a library path: $(grep -E 'R(UN)?PATH' <<<"$dynamic")"
}

# ldd, with no LD_LIBRARY_PATH, finds the library inside the tree.
check_library_found() {
  local file=$1 tree=$2 found
  found=$(env -u LD_LIBRARY_PATH ldd "$file" | sed -n 's/^[[:space:]]*libconsole\.so\.1 => \(.*\) (0x.*/\1/p')
  [[ -n "$found" ]] || fail "ldd finds no libconsole.so.1 for $file: $(env -u LD_LIBRARY_PATH ldd "$file" 2>&1)"
  [[ "$(realpath "$found")" == "$(realpath "$tree/$libdir/libconsole.so.1")" ]] ||
    fail "$file loads $found, not the library of its own tree"
}

# Runs a program for 10 s at most in an empty environment but for the
# terminal type and the locale (so no LD_LIBRARY_PATH), with stdout and
# stderr in files.
run_clean() {
  timeout 10 env -i TERM=xterm LC_ALL=C "$@" >"$work/screen" 2>"$work/errors"
}

# The run ended with status 0, wrote nothing on stderr and showed the title.
check_run() {
  local program=$1 status=$2
  [[ "$status" == 0 ]] || fail "$program ended with status $status: $(cat "$work/errors")"
  [[ ! -s "$work/errors" ]] || fail "$program wrote on stderr: $(cat "$work/errors")"
  local title=${program^^}
  grep -qF "$title" "$work/screen" || fail "$program did not show its title $title"
}

# brevant takes the space bar and menu entry 17 from a pipe that stays open,
# so only the exit entry can end it in time.
check_brevant_runs() {
  local file=$1 pid status=0
  mkfifo "$work/keys"
  run_clean "$file" <"$work/keys" &
  pid=$!
  exec 3>"$work/keys"
  # A program that died at once must not take this script with SIGPIPE.
  (trap '' PIPE && printf ' 17\r' >&3) || true
  wait "$pid" || status=$?
  exec 3>&-
  [[ "$status" != 124 ]] || fail "brevant did not end at menu entry 17 within 10 s"
  check_run brevant "$status"
  grep -qF "Enter selection:" "$work/screen" || fail "brevant did not show its menu"
}

# The other programs pass their title screen; the end of the input ends them.
check_program_starts() {
  local program=$1 file=$2 status=0
  printf ' ' | run_clean "$file" || status=$?
  [[ "$status" != 124 ]] || fail "$program did not end at the end of its input within 10 s"
  check_run "$program" "$status"
}

check_programs() {
  [[ -x "$built_bin/brevant" ]] || fail "brevant is not built in $built_bin"
  install_into "$work/tree"
  check_tree_contents "$work/tree"
  # A tree that has moved since it was installed shows that nothing points
  # at the install prefix or the build tree.
  mv "$work/tree" "$work/moved"
  check_library_has_no_runpath "$work/moved/$libdir/libconsole.so.1"
  local program file
  for program in $(built_programs); do
    file="$work/moved/$bindir/$program"
    check_runpath "$file"
    check_library_found "$file" "$work/moved"
    if [[ $program == brevant ]]; then
      check_brevant_runs "$file"
    else
      check_program_starts "$program" "$file"
    fi
  done
  echo "installed and ran: $(built_programs | tr '\n' ' ')"
}

# Section headings every page has, and those of one program.
headings_of() {
  printf '%s\n' NAME SYNOPSIS DESCRIPTION KEYS ENVIRONMENT "EXIT STATUS"
  case $1 in
    brevant) echo MENU ;;
    castrane | hollimer) echo PRINTER ;;
  esac
}

check_page() {
  local program=$1 tree=$2 page shown heading
  page="$tree/$mandir/man1/$program.1.gz"
  [[ -f "$page" ]] || fail "no page $mandir/man1/$program.1.gz"
  zcat "$page" | groff -man -Tutf8 -ww -z 2>"$work/errors" || fail "groff cannot format $page"
  [[ ! -s "$work/errors" ]] || fail "groff warns about $page: $(cat "$work/errors")"
  shown=$(LC_ALL=C MANWIDTH=80 man -l "$page" 2>"$work/errors") || fail "man -l $page failed"
  [[ ! -s "$work/errors" ]] || fail "man -l $page wrote on stderr: $(cat "$work/errors")"
  grep -q "^${program^^}(1) " <<<"$shown" || fail "$program.1 does not head its page ${program^^}(1)"
  grep -q "^ *$program - " <<<"$shown" || fail "$program.1 has no NAME line '$program - ...'"
  while read -r heading; do
    grep -qx "$heading" <<<"$shown" || fail "$program.1 has no section $heading"
  done < <(headings_of "$program")
  # Found by name and section under the installed man folder.
  shown=$(LC_ALL=C MANWIDTH=80 man -M "$tree/$mandir" 1 "$program" 2>&1) || true
  grep -q "^ *$program - " <<<"$shown" ||
    fail "man -M $tree/$mandir 1 $program does not find the installed page: $shown"
}

check_pages() {
  install_into "$work/tree"
  local program tool
  for program in "${programs[@]}"; do
    [[ -f "$work/tree/$mandir/man1/$program.1.gz" ]] || fail "no page $mandir/man1/$program.1.gz"
  done
  for tool in man groff; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (apt-get install man-db), so the pages are installed but not read"
      exit 77
    fi
  done
  for program in "${programs[@]}"; do check_page "$program" "$work/tree"; done
  echo "pages read: ${programs[*]}"
}

case $part in
  programs) check_programs ;;
  pages) check_pages ;;
  *) fail "unknown part '$part': programs or pages" ;;
esac
