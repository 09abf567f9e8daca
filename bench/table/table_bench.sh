#!/bin/sh
# calcolith --table against mawk on the same rows and formulas, timed from outside by
# farm-bench (whole processes, A/B paired). Rows as a data file holds them (six decimals,
# a comma) and as awk prints doubles (17 digits, a blank).
#   bench/table/table_bench.sh [build/bin/calcolith] [rows]
set -eu
calcolith=$(realpath "${1:-build/bin/calcolith}")
rows=${2:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v n="$rows" 'BEGIN { srand(7); for (i = 0; i < n; i++) printf "%.6f,%.6f\n", rand() * 10 - 5, rand() * 10 - 5 }' \
  > "$work/short.txt"
awk -v n="$rows" 'BEGIN { srand(7); for (i = 0; i < n; i++) printf "%.17g %.17g\n", rand() * 10 - 5, rand() * 10 - 5 }' \
  > "$work/long.txt"

# formula for calcolith, the same for awk ($1 is x, $2 is y)
set -- 'sin(x)*cos(y)+x*y' 'sin($1)*cos($2)+$1*$2' \
       'x*y+1' '$1*$2+1'
while [ $# -gt 0 ]; do
  for data in short long; do
    printf 'exec "%s" --table '\''%s'\'' < "%s" > /dev/null\n' "$calcolith" "$1" "$work/$data.txt" > "$work/a.sh"
    printf 'exec mawk -F"[ ,]" '\''{printf "%%.17g\\n", %s}'\'' "%s" > /dev/null\n' "$2" "$work/$data.txt" > "$work/b.sh"
    echo "== $1, $rows $data rows: calcolith --table (A) against mawk (B)"
    farm-bench -n 9 --vs "sh $work/b.sh" -- sh "$work/a.sh" | grep -E 'wall'
  done
  shift 2
done
