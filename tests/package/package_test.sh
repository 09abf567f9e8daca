#!/bin/sh
# The Debian packages that make package builds: cpack's own check fails them on any error or
# warning of lintian; the programs' recommends the libraries they open for pictures, the
# library's declares it in a shlibs file, and the others depend on it.
# Skipped (77) where lintian or dpkg-shlibdeps is missing: scripts/install-deps package.
set -eu
cpack=$1
build=$2
out=$3
for tool in lintian dpkg-shlibdeps dpkg-deb; do
  command -v $tool >/dev/null || { echo "no $tool: scripts/install-deps package"; exit 77; }
done
rm -rf "$out"
mkdir -p "$out"
"$cpack" --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
deb=$(echo "$out"/calcolith-surflux_*.deb)
recommends=$(dpkg-deb -f "$deb" Recommends)
test "$recommends" = "libsdl2-2.0-0, libchafa0" || { echo "Recommends: $recommends"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libc6 || { echo "no library dependencies"; exit 1; }
library=$(echo "$out"/libcalcolith1_*.deb)
dpkg-deb -I "$library" shlibs | grep -q '^libcalcolith 1 libcalcolith1 ' || { echo "no shlibs in $library"; exit 1; }
for package in libcalcolith-dev python3-calcolith; do
  dpkg-deb -f "$out/${package}"_*.deb Depends | grep -q 'libcalcolith1 (=' || { echo "$package does not depend on libcalcolith1"; exit 1; }
done
echo "$(ls "$out"/*.deb | tr '\n' ' '): lintian finds nothing"
