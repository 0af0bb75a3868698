# The Debian package as a user gets it: made by cpack, checked by lintian,
# installed by apt-get, each program run from /usr/bin in a pty and each
# page read with man, then purged. It changes the machine, so it runs only
# as root (CI's throwaway machine) and never touches a ledgerworks that it
# did not install itself.
#
# Usage: package.sh CPACK BUILD_DIR VERSION BINDIR LIBDIR MANDIR DOCDIR
# (LIBDIR is the console library's own folder; the last four are relative
# to /usr). Exit status 77 is a skip.
set -euo pipefail

cpack=$1 build_dir=$2 version=$3 bindir=$4 libdir=$5 mandir=$6 docdir=$7
source_dir=$(cd "$(dirname "$0")/.." && pwd)
package=ledgerworks
programs=(brevant castrane hollimer)
# Says that the installed package is this test's own, so that a run killed
# before it could remove the package lets the next run remove it: it holds
# "installing" while apt-get installs it, then the fingerprint of the
# install, and "removing" while it is taken away.
stamp=/var/lib/ledgerworks-package-test
# One run at a time on this machine, whichever build tree it comes from.
lock=/run/ledgerworks-package-test.lock

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

skip() {
  echo "SKIP: $*"
  exit 77
}

[[ "$(id -u)" == 0 ]] || skip "not root: the test installs the package into this machine"
for tool in dpkg dpkg-deb dpkg-query apt-get dpkg-shlibdeps file lintian man tmux flock; do
  command -v "$tool" >/dev/null ||
    skip "$tool is not installed (apt-get install dpkg-dev file lintian man-db tmux)"
done

# The script runs again under flock, which holds the lock itself (-o): a
# held descriptor inherited by a child that outlives a killed run, such as
# a tmux server, would keep every later run out.
if [[ -z "${PACKAGE_TEST_LOCKED:-}" ]]; then
  status=0
  PACKAGE_TEST_LOCKED=1 flock -o -E 3 -w 300 "$lock" bash "$0" "$@" || status=$?
  ((status != 3)) || fail "another run of this test has held $lock for 300 s"
  exit "$status"
fi

# E2E_BIN is where lib.sh starts the programs from: the installed ones.
export E2E_BIN=/usr/$bindir
source "$source_dir/e2e/lib.sh"
source "$source_dir/e2e/castrane_example.sh"
export DEBIAN_FRONTEND=noninteractive

work=$(mktemp -d)
# apt-get reads the package as its own unprivileged user.
chmod 755 "$work"

# not-installed, installed, config-files, half-installed, ...
package_status() {
  dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || echo not-installed
}

# Removes the package with its configuration, whatever state a killed run
# left it in; a run killed inside dpkg leaves work pending that dpkg must
# finish before it (or apt-get) does anything else.
purge_package() {
  echo removing >"$stamp"
  dpkg --configure --pending >/dev/null 2>&1 || true
  dpkg --purge --force-remove-reinstreq "$package" >"$work/purge.log" 2>&1 || {
    cat "$work/purge.log" >&2
    return 1
  }
}

# The checksums of the installed files, which dpkg keeps for each package:
# another build of the package, installed by the user, gives others.
install_fingerprint() {
  local sums
  sums=$(dpkg-query --control-path "$package" md5sums 2>/dev/null) && sha256sum <"$sums" | cut -d ' ' -f 1
}

is_own_install() {
  [[ -e "$stamp" ]] || return 1
  local recorded
  recorded=$(cat "$stamp")
  [[ "$recorded" == installing || "$recorded" == removing ||
    "$recorded" == "$(install_fingerprint)" ]]
}

# Set just before this run installs the package: only then may it remove one.
installed_here=false
finish() {
  e2e_cleanup
  if $installed_here && [[ "$(package_status)" != not-installed ]]; then
    purge_package && rm -f "$stamp"
  fi
  rm -rf "$work"
}
trap finish EXIT

status=$(package_status)
if [[ "$status" != not-installed ]]; then
  is_own_install ||
    skip "$package is $status on this machine, and not by this test; apt-get purge $package to run it"
  echo "removing the $package ($status) that an earlier run left behind"
  purge_package || fail "cannot remove the $package that an earlier run left behind"
  rm -f "$stamp"
fi

# The files and links of the package, relative to /usr, one a line, sorted.
expected_files() {
  local program
  {
    for program in "${programs[@]}"; do echo "$bindir/$program"; done
    echo "$libdir/libconsole.so.1"
    echo "$libdir/libconsole.so.1.0.0"
    for program in "${programs[@]}"; do echo "$mandir/man1/$program.1.gz"; done
    echo "$docdir/copyright"
    echo "$docdir/changelog.gz"
  } | LC_ALL=C sort
}

make_package() {
  "$cpack" --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    fail "cpack failed"
  }
  local found=("$work/out/${package}_"*.deb)
  ((${#found[@]} == 1)) || fail "cpack made ${#found[@]} packages: ${found[*]}"
  deb=${found[0]}
  local name="${package}_${version}_$(dpkg --print-architecture).deb"
  [[ "$(basename "$deb")" == "$name" ]] || fail "the package is $(basename "$deb"), expected $name"
}

# The control fields that the build works out: the version of the project,
# Depends from dpkg-shlibdeps (libncursesw6 only the private library needs,
# so it shows that the library was found and read too), and libcups2, which
# no program links, recommended.
field() { dpkg-deb -f "$deb" "$1"; }
# The package names of a relation field, one a line, without versions.
names_in() { sed 's/ *([^)]*)//g; s/ *[,|] */\n/g' <<<"$1"; }

check_fields() {
  local depends library
  [[ "$(field Package)" == "$package" ]] || fail "package name '$(field Package)'"
  [[ "$(field Version)" == "$version" ]] || fail "version '$(field Version)', expected $version"
  depends=$(field Depends)
  for library in libc6 libstdc++6 libncursesw6 libtinfo6; do
    names_in "$depends" | grep -qxF "$library" || fail "Depends has no $library: '$depends'"
  done
  names_in "$(field Recommends)" | grep -qxF libcups2 ||
    fail "Recommends has no libcups2: '$(field Recommends)'"
  echo "Depends: $depends"
  echo "Recommends: $(field Recommends)"
}

check_contents() {
  local listed
  listed=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's|^\./usr/\(.*[^/]\)$|\1|p' | LC_ALL=C sort)
  if [[ "$listed" != "$(expected_files)" ]]; then
    diff <(expected_files) <(echo "$listed") >&2 || true
    fail "the package holds other files than expected (< expected, > in the package)"
  fi
}

# Errors fail the test; each warning must be explained in the README, by its
# tag in backquotes.
check_lintian() {
  local status=0 tag
  # Its only message on stderr is that it runs as root.
  lintian --display-info --fail-on error "$deb" >"$work/lintian" 2>"$work/lintian.errors" || status=$?
  echo "--- lintian $(basename "$deb")"
  cat "$work/lintian"
  echo "---"
  ((status == 0)) || fail "lintian reports errors: $(cat "$work/lintian.errors")"
  while read -r tag; do
    grep -qF "\`$tag\`" "$source_dir/README.md" || fail "lintian warns '$tag', and README.md does not say why"
  done < <(sed -n 's/^W: [^ ]* \([^ ]*\).*/\1/p' "$work/lintian" | sort -u)
}

install_package() {
  echo installing >"$stamp"
  installed_here=true
  apt-get install -y -q --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    fail "apt-get install $deb failed"
  }
  [[ "$(package_status)" == installed ]] || fail "after apt-get install, $package is $(package_status)"
  install_fingerprint >"$stamp"
  local file found
  while read -r file; do
    [[ -e "/usr/$file" ]] || fail "/usr/$file is not installed"
  done < <(expected_files)
  for file in "${programs[@]}"; do
    found=$(PATH=/usr/local/bin:/usr/bin:/bin command -v "$file") || fail "$file is not on the PATH"
    [[ "$found" == "/usr/$bindir/$file" ]] || fail "$file is found as $found"
    found=$(env -u LD_LIBRARY_PATH ldd "/usr/$bindir/$file" | sed -n 's/^[[:space:]]*libconsole\.so\.1 => \(.*\) (0x.*/\1/p')
    [[ -n "$found" && "$(realpath "$found")" == "$(realpath "/usr/$libdir/libconsole.so.1")" ]] ||
      fail "$file loads the console library '$found'"
  done
}

# brevant through its menu's exit entry.
run_brevant() {
  e2e_start brevant
  e2e_wait_for "Press SpaceBar to continue"
  e2e_expect_at 11 36 "BREVANT"
  e2e_type " "
  e2e_answer "Enter selection:" 17
  e2e_expect_clean_exit
}

# castrane through its worked example on the screen and "N" to another
# analysis.
run_castrane() {
  e2e_start castrane
  e2e_wait_for "Press SpaceBar to continue"
  e2e_expect_at 11 36 "CASTRANE"
  e2e_type " "
  enter_worked_example
  e2e_type "S"
  e2e_wait_for "Press ENTER to continue"
  e2e_expect_at 19 1 'Remaining Debt:   $  48064.94'
  e2e_keys Enter
  e2e_wait_for "Another Analysis Y/N:"
  e2e_type "N"
  e2e_expect_clean_exit
}

# hollimer through a break at its first question. The fatal end throws away
# the keys typed during its short pause, so a key goes again until one ends
# the program.
run_hollimer() {
  e2e_start hollimer
  e2e_wait_for "Press SpaceBar to continue"
  e2e_expect_at 11 36 "HOLLIMER"
  e2e_type " "
  e2e_wait_for "Number of weekly pay checks:"
  e2e_keys C-c
  e2e_wait_for "Hit any key to return to system"
  local deadline=$((SECONDS + 10))
  until [[ -s "$e2e_work/stty.after" ]]; do
    ((SECONDS < deadline)) || e2e_fail "hollimer did not end at a key after the break"
    e2e_type "x"
    sleep 0.2
  done
  e2e_expect_clean_exit
}

run_programs() {
  local program
  for program in "${programs[@]}"; do
    e2e_cleanup
    e2e_setup
    "run_$program"
  done
}

# man finds each page by name alone, under /usr, and shows it cleanly.
read_pages() {
  local program found shown
  for program in "${programs[@]}"; do
    found=$(env -u MANPATH man -w "$program") || fail "man -w $program finds no page"
    [[ "$found" == "/usr/$mandir/man1/$program.1.gz" ]] || fail "man $program finds $found"
    shown=$(env -u MANPATH -u MANOPT LC_ALL=C MANWIDTH=80 man "$program" 2>"$work/errors") ||
      fail "man $program failed: $(cat "$work/errors")"
    [[ ! -s "$work/errors" ]] || fail "man $program wrote on stderr: $(cat "$work/errors")"
    grep -q "^${program^^}(1) " <<<"$shown" || fail "man $program does not head its page ${program^^}(1)"
    grep -q "^ *$program - " <<<"$shown" || fail "man $program shows no NAME line '$program - ...'"
  done
}

remove_package() {
  echo removing >"$stamp"
  apt-get purge -y -q "$package" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    fail "apt-get purge $package failed"
  }
  [[ "$(package_status)" == not-installed ]] || fail "after apt-get purge, $package is $(package_status)"
  rm -f "$stamp"
  local file
  while read -r file; do
    [[ ! -e "/usr/$file" ]] || fail "/usr/$file is left after apt-get purge"
  done < <(expected_files)
  for file in "$libdir" "$docdir"; do
    [[ ! -e "/usr/$file" ]] || fail "/usr/$file is left after apt-get purge"
  done
}

make_package
check_fields
check_contents
check_lintian
install_package
run_programs
read_pages
remove_package
echo "$(basename "$deb"): made, checked, installed, run and removed"
