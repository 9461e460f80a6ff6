#!/usr/bin/env bash
# The Win32 window's benchmark under wine64: builds it (x86_64), writes return files of 100,000
# and 1,000,000 records, and has the real Form1 list and save each in a process of its own on
# a private X display. Prints figures; fails only when a listing or a save comes out wrong.
# Usage: tools/bench-windows.sh [RECORDS...]   (default 100000 1000000)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/windows-build.sh

tools/install-deps.sh windows python3
root="$PWD/build-windows"
mkdir -p "$root/bench-data"
source tools/wine-env.sh "$root/wine"

windows_configure x86_64 "$root/bench64" -DRETORNO_BUILD_TESTS=OFF -DRETORNO_BUILD_BENCHMARKS=ON
cmake --build "$root/bench64" -j "$(nproc)" --target win32_window_bench

files=()
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100000 1000000)
for records in "${sizes[@]}"; do
  file="$root/bench-data/$records.ret"
  [ -f "$file" ] || python3 tools/make_return_file.py "$records" "$file"
  files+=("Z:$(printf '%s' "$file" | tr / '\\')")
done

xvfb_start
trap 'wine_stop; xvfb_stop' EXIT
wine_start
"$WINE" "$root/bench64/bench/win32/win32_window_bench.exe" "${files[@]}"
