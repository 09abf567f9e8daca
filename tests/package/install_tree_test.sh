#!/bin/sh
# The install rules in a temporary prefix: the programs stripped, the manual pages compressed
# and naming that prefix, the logo, the package's own documents; and the installed programs run.
set -eu
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "$*"; exit 1; }
"$cmake" --install "$build" --prefix "$prefix" --strip >/dev/null
"$cmake" --install "$build" --prefix "$prefix" --component debian >/dev/null
doc=share/doc/calcolith-surflux
for file in bin/calcolith bin/surflux share/man/man1/calcolith.1.gz share/man/man1/surflux.1.gz \
            share/surflux/LOGO.BMP $doc/copyright $doc/changelog.Debian.gz; do
  test -f "$prefix/$file" || fail "missing $file"
done
for program in calcolith surflux; do
  test -x "$prefix/bin/$program" || fail "$program is not executable"
  ! readelf -S "$prefix/bin/$program" | grep -q -e '\.symtab' -e '\.debug_' || fail "$program is not stripped"
done
# gzip -9n: no file name (flags 0) and no time (0) in the header.
for file in share/man/man1/calcolith.1.gz share/man/man1/surflux.1.gz $doc/changelog.Debian.gz; do
  test "$(od -An -tx1 -j3 -N5 "$prefix/$file" | tr -d ' ')" = 0000000000 || fail "$file keeps a name or a time"
done
zcat "$prefix/share/man/man1/surflux.1.gz" | grep -qF "$prefix/share/surflux/LOGO.BMP" ||
  fail "surflux.1 does not name $prefix/share/surflux/LOGO.BMP"
! zcat "$prefix/share/man/man1/calcolith.1.gz" "$prefix/share/man/man1/surflux.1.gz" | grep -q '@[A-Z_]*@' ||
  fail "a manual page keeps a placeholder"
test "$("$prefix/bin/calcolith" --eval '6*7')" = 42
(cd "$prefix" && GFX_DISPLAY=none "$prefix/bin/surflux" --render x --output p.png --resolution 1)
test -s "$prefix/p.png"
cmp "$prefix/share/surflux/LOGO.BMP" "$(dirname "$0")/../../run/LOGO.BMP"
echo "installed under $prefix"
