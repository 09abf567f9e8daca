#!/bin/sh
# The install rules in a temporary prefix: the programs, the manual pages and the logo,
# and the installed programs run.
set -eu
cmake=$1
build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for file in bin/calcolith bin/surflux share/man/man1/calcolith.1 share/man/man1/surflux.1 share/surflux/LOGO.BMP; do
  test -f "$prefix/$file" || { echo "missing $file"; exit 1; }
done
test -x "$prefix/bin/calcolith" && test -x "$prefix/bin/surflux"
test "$("$prefix/bin/calcolith" --eval '6*7')" = 42
(cd "$prefix" && GFX_DISPLAY=none "$prefix/bin/surflux" --render x --output p.png --resolution 1)
test -s "$prefix/p.png"
cmp "$prefix/share/surflux/LOGO.BMP" "$(dirname "$0")/../../run/LOGO.BMP"
echo "installed under $prefix"
