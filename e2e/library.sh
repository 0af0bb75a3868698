# The console library as it ships: its soname, no test double and nothing
# outside the console's own namespace among its exported functions, and no
# reference that it leaves for a program (or the frame) to satisfy.
#
# Usage: library.sh LIBRARY   (the built libconsole.so.1)
set -euo pipefail

library=$1
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[[ "$soname" == libconsole.so.1 ]] || fail "soname '$soname', expected libconsole.so.1"

exported=$(nm -D --defined-only "$library" | c++filt)
if grep -E 'Memory(Backend|Printer)' <<<"$exported" >&2; then
  fail "the library exports test doubles"
fi
# Functions (T) are the library's own API; weak and unique symbols are the
# standard library's templates that the compiler emits where they are used.
strangers=$(awk '$2 == "T"' <<<"$exported" | grep -v ' console::' || true)
[[ -z "$strangers" ]] || fail "functions exported from outside namespace console: $strangers"
if grep -E 'console::(\(anonymous namespace\)|NcursesBackend::State)' <<<"$exported" >&2; then
  fail "the library exports its internals"
fi

# Every reference resolves in the libraries it names itself.
unresolved=$(LC_ALL=C ldd -r "$library" 2>&1 | grep 'undefined symbol' || true)
[[ -z "$unresolved" ]] || fail "unresolved references: $unresolved"
echo "libconsole.so.1: $(awk '$2 == "T"' <<<"$exported" | wc -l) exported functions"
