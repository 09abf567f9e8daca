#!/bin/sh
# The library as a user installs it under a prefix of their own: calcolith.pc names that
# prefix, a C program builds with pkg-config alone and runs, and python3 imports the module
# from the prefix's Python folder and finds the library beside it without any search path.
#   installed_test.sh CMAKE BUILD PREFIX (emptied first)
set -eu
prefix=$3
rm -rf "$prefix"
"$1" --install "$2" --prefix "$prefix" >/dev/null
fail() { echo "$*" >&2; exit 1; }
pc=$(find "$prefix" -name calcolith.pc)
test -n "$pc" || fail "no calcolith.pc"
export PKG_CONFIG_PATH=$(dirname "$pc")
test "$(pkg-config --variable=prefix calcolith)" = "$prefix" || fail "calcolith.pc names $(pkg-config --variable=prefix calcolith)"
libdir=$(pkg-config --variable=libdir calcolith)
test -f "$(pkg-config --variable=includedir calcolith)/calcolith.h" || fail "no calcolith.h"
test "$(readlink "$libdir/libcalcolith.so")" = libcalcolith.so.1 || fail "libcalcolith.so is no link to the soname"
soname=$(readelf -d "$libdir/libcalcolith.so.1" | sed -n 's/.*SONAME.*\[\(.*\)\]/\1/p')
test "$soname" = libcalcolith.so.1 || fail "soname $soname"
# Only the C interface leaves the library.
others=$(nm -D --defined-only "$libdir/libcalcolith.so.1" | awk '$2 != "A" && $3 !~ /^calcolith_/')
test -z "$others" || fail "exported beyond the C interface: $others"
cat >"$prefix/user.c" <<'C'
#include <calcolith.h>
#include <stdio.h>
int main(void) {
  calcolith_error error;
  calcolith_expr* f = calcolith_compile("6x*y", &error);
  double value = 0;
  if (!f || !calcolith_eval(f, 7, 1, &value)) return 1;
  printf("%g %s\n", value, calcolith_text(f));
  calcolith_free(f);
  return calcolith_compile("x+", &error) == NULL && error.code == 1 ? 0 : 2;
}
C
cc -Wall -Werror -o "$prefix/user" "$prefix/user.c" $(pkg-config --cflags --libs calcolith)
test "$(LD_LIBRARY_PATH=$libdir "$prefix/user")" = "42 6*x*y" || fail "the C program"
c++ -fsyntax-only -Wall -Werror -x c++ "$prefix/user.c" $(pkg-config --cflags calcolith) || fail "the header in C++"
cd "$prefix"
PYTHONPATH=$prefix/lib/python3/dist-packages /usr/bin/python3 -c "
import calcolith, numpy
assert calcolith.__file__.startswith('$prefix'), calcolith.__file__
assert calcolith.compile('6x*y')(numpy.array([7.0]), 1)[0] == 42
"
echo "installed under $prefix"
