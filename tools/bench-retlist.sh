#!/usr/bin/env bash
# retlist's speed as ratios measured in one run: retlist and retlist --check against `wc -l` and
# against a plain read into an aligned buffer with the line-end scan (read_scan), on a generated
# file of RECORDS records (default 1,000,000), PAIRS pairs each (default 11), one command right
# after the other; output to /dev/null, the file in the page cache.
# Usage: tools/bench-retlist.sh [RECORDS] [PAIRS]
set -euo pipefail
cd "$(dirname "$0")/.."

records=${1:-1000000}
pairs=${2:-11}
tools/install-deps.sh linux python3 time
build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DRETORNO_BUILD_BENCHMARKS=ON \
  -DRETORNO_BUILD_TESTS=OFF -DRETORNO_BUILD_UI=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target retlist read_scan

mkdir -p "$build/data"
file="$build/data/$records.ret"
[ -f "$file" ] || python3 tools/make_return_file.py "$records" "$file"
retlist="$build/src/retlist/retlist"

echo "$records records, $(stat -c %s "$file") bytes; $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2-)"
python3 tools/time_pairs.py "$pairs" \
  "retlist=$retlist $file" "check=$retlist --check $file" "wc=wc -l $file" \
  "scan=$build/bench/read_scan $file" \
  -- retlist/wc check/wc retlist/scan check/scan scan/wc
