#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each in turn: first its committed corpus once,
# then fuzzing for SECONDS (default 60). Safe on a fresh machine.
# Usage: tools/fuzz.sh [SECONDS] [TARGET...]   (targets: amount line_reader listing check
# memo_editor)
# New inputs found go to build-fuzz/corpus/TARGET, failing ones to build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(amount line_reader listing check memo_editor)

tools/install-deps.sh fuzz
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRETORNO_BUILD_FUZZERS=ON -DRETORNO_BUILD_UI=OFF -DRETORNO_BUILD_TESTS=OFF
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/%/_fuzzer}"

mkdir -p build-fuzz/artifacts
for target in "${targets[@]}"; do
  fuzzer=build-fuzz/fuzz/${target}_fuzzer
  echo "== $target: replaying fuzz/corpus/$target"
  "$fuzzer" -runs=0 "fuzz/corpus/$target"
  echo "== $target: fuzzing for $seconds s"
  # The committed corpus is read only; what the run adds goes to the build folder.
  mkdir -p "build-fuzz/corpus/$target"
  "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -dict="fuzz/$target.dict" \
    -artifact_prefix="build-fuzz/artifacts/$target-" "build-fuzz/corpus/$target" \
    "fuzz/corpus/$target"
done
