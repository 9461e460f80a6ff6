#!/usr/bin/env bash
# The core's listing benchmark for Windows under wine64: builds listing_bench (x86_64), writes
# a return file of RECORDS records (default 1,000,000) and times the listing with the
# standard clock. Then times the 32-bit retlist.exe against the 64-bit one on the same file,
# PAIRS pairs in turn (default 11), and prints their ratio; on a host that runs no 32-bit code
# it says so instead. Installs the Windows packages it needs; stops the wine server it starts.
# Usage: tools/bench-windows-listing.sh [RECORDS] [PAIRS]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/windows-build.sh

records=${1:-1000000}
pairs=${2:-11}
tools/install-deps.sh windows python3 time
root="$PWD/build-windows"
mkdir -p "$root/bench-data"
source tools/wine-env.sh "$root/wine"

windows_configure x86_64 "$root/bench64" -DRETORNO_BUILD_TESTS=OFF -DRETORNO_BUILD_BENCHMARKS=ON
cmake --build "$root/bench64" -j "$(nproc)" --target listing_bench retlist
run32=$(wine32_runs)
if [ "$run32" = yes ]; then
  windows_configure i686 "$root/bench32" -DRETORNO_BUILD_TESTS=OFF
  cmake --build "$root/bench32" -j "$(nproc)" --target retlist
fi

file="$root/bench-data/$records.ret"
[ -f "$file" ] || python3 tools/make_return_file.py "$records" "$file"
name="Z:$(printf '%s' "$file" | tr / '\\')"

trap wine_stop EXIT
wine_start
"$WINE" "$root/bench64/bench/listing_bench.exe" "$name"
echo
if [ "$run32" = yes ]; then
  echo "retlist.exe, 32-bit (x86) against 64-bit (x64), under wine:"
  python3 tools/time_pairs.py "$pairs" \
    "x86=$WINE32 $root/bench32/src/retlist/retlist.exe '$name'" \
    "x64=$WINE $root/bench64/src/retlist/retlist.exe '$name'" -- x86/x64
else
  echo "This host runs no 32-bit code ($run32): no x86/x64 ratio."
fi
