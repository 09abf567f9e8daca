#!/bin/sh
# The Debian package that make package builds: cpack's own check fails it on any error or
# warning of lintian; and it recommends the libraries the programs open for pictures.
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
deb=$(echo "$out"/*.deb)
recommends=$(dpkg-deb -f "$deb" Recommends)
test "$recommends" = "libsdl2-2.0-0, libchafa0" || { echo "Recommends: $recommends"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libc6 || { echo "no library dependencies"; exit 1; }
echo "$deb: lintian finds nothing"
