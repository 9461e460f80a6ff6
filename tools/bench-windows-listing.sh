#!/usr/bin/env bash
# The core's listing benchmark for Windows under wine64: builds listing_bench (x86_64), writes
# a return file of RECORDS records (default 1,000,000) and times the listing with the
# standard clock. Installs the Windows packages it needs; stops the wine server it starts.
# Usage: tools/bench-windows-listing.sh [RECORDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/windows-build.sh

records=${1:-1000000}
tools/install-deps.sh windows python3
root="$PWD/build-windows"
mkdir -p "$root/bench-data"
source tools/wine-env.sh "$root/wine"

windows_configure x86_64 "$root/bench64" -DRETORNO_BUILD_TESTS=OFF -DRETORNO_BUILD_BENCHMARKS=ON
cmake --build "$root/bench64" -j "$(nproc)" --target listing_bench

file="$root/bench-data/$records.ret"
[ -f "$file" ] || python3 tools/make_return_file.py "$records" "$file"

trap wine_stop EXIT
wine_start
"$WINE" "$root/bench64/bench/listing_bench.exe" "Z:$(printf '%s' "$file" | tr / '\\')"
