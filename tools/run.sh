#!/usr/bin/env bash
# Builds the program and starts its window. Safe on a fresh machine.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh linux
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target retorno retlist
exec build/retorno "$@"
