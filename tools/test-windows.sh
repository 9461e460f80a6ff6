#!/usr/bin/env bash
# Builds the Windows programs and their tests with MinGW-w64 and runs the tests under wine:
# the 64-bit programs under wine64, then the 32-bit ones, as they ship, under wine's 32-bit
# loader in the same prefix. One after the other: both change the prefix's regional settings.
# Then the installers tools/windows.sh makes, each installed, upgraded and uninstalled in a
# fresh prefix. On a host whose kernel runs no 32-bit code the 32-bit programs, tests and
# installer are built only.
# Safe on a fresh Debian 12 machine.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/windows-build.sh

tools/install-deps.sh windows
root="$PWD/build-windows"
mkdir -p "$root"
source tools/wine-env.sh "$root/wine"

gtest=$(windows_gtest x86_64 "$root")
# The benchmarks are built too (not run), in both builds, so that a change that breaks one fails
# here; so does a warning in the project's own code.
windows_configure x86_64 "$root/x64" -DGTest_DIR="$gtest" -DRETORNO_BUILD_BENCHMARKS=ON \
  -DRETORNO_WARNINGS_AS_ERRORS=ON \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$WINE"
cmake --build "$root/x64" -j "$(nproc)"

# The 32-bit tests are built in any case, so that what only the 32-bit compiler refuses (a
# callback of the wrong calling convention) fails here too.
gtest=$(windows_gtest i686 "$root")
run32=$(wine32_runs)
x86_options=(-DRETORNO_BUILD_TESTS=ON -DGTest_DIR="$gtest" -DRETORNO_BUILD_BENCHMARKS=ON
             -DRETORNO_WARNINGS_AS_ERRORS=ON)
if [ "$run32" = yes ]; then
  windows_configure i686 "$root/x86" "${x86_options[@]}" -DCMAKE_CROSSCOMPILING_EMULATOR="$WINE32"
else
  echo "This host runs no 32-bit code ($run32): the 32-bit programs and tests are built, not run."
  windows_configure i686 "$root/x86" "${x86_options[@]}" -UCMAKE_CROSSCOMPILING_EMULATOR
fi
cmake --build "$root/x86" -j "$(nproc)"

# The window tests need a display; wine's processes take it from the first of them.
xvfb_start
trap 'wine_stop; xvfb_stop' EXIT
wine_start
echo "== 64-bit programs under wine64"
ctest --test-dir "$root/x64" --output-on-failure -j "$(nproc)"
if [ "$run32" = yes ]; then
  echo "== 32-bit programs under wine"
  ctest --test-dir "$root/x86" --output-on-failure -j "$(nproc)"
fi

# The installers as they ship, each in a fresh prefix of its own, upgraded from a copy of
# itself built with a lower version number and replaced by one built again.
echo "== installers"
tools/windows.sh
for build in x64:x86_64:64 x86:i686:32; do
  IFS=: read -r name arch bits <<<"$build"
  if [ "$bits" = 32 ] && [ "$run32" != yes ]; then
    echo "The 32-bit installer is built, not installed: this host runs no 32-bit code."
    continue
  fi
  package="$root/package-$name"
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$package/CMakeCache.txt")
  windows_msi "$arch" "$package/stage" "$(lower_version "$version")" "$package/older.msi"
  windows_msi "$arch" "$package/stage" "$version" "$package/rebuilt.msi"
  bash tests/win32/installer_end_to_end.sh "$root/wine-installer-$name" \
    "dist/retorno-$version-windows-$name.msi" "$package/older.msi" "$package/rebuilt.msi" \
    "$package/stage" "$bits" "$root/x64/tests/win32/drop_files.exe" samples/exemplo.ret
done
