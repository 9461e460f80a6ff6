#!/usr/bin/env bash
# Builds the Windows programs and their tests with MinGW-w64 and runs the tests under wine64:
# the 64-bit build is tested, the 32-bit one compiled and linked only (this machine's kind of
# host cannot run 32-bit code). Safe on a fresh Debian 12 machine.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/windows-build.sh

tools/install-deps.sh "${windows_packages[@]}"
root="$PWD/build-windows"
mkdir -p "$root"
source tools/wine-env.sh "$root/wine"

gtest=$(windows_gtest x86_64 "$root")
windows_configure x86_64 "$root/x64" -DGTest_DIR="$gtest" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$WINE"
cmake --build "$root/x64" -j "$(nproc)"

windows_configure i686 "$root/x86" -DRETORNO_BUILD_TESTS=OFF
cmake --build "$root/x86" -j "$(nproc)"

# The window tests need a display; wine's processes take it from the first of them.
xvfb_start
trap 'wine_stop; xvfb_stop' EXIT
wine_start
ctest --test-dir "$root/x64" --output-on-failure -j "$(nproc)"
