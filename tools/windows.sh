#!/usr/bin/env bash
# Builds the Windows programs for 32 and 64 bits and packs each set into a zip and an installer
# in dist/: retorno-<version>-windows-x86.zip and .msi, retorno-<version>-windows-x64.zip and
# .msi. Safe on a fresh Debian 12 machine.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/windows-build.sh

tools/install-deps.sh windows
root="$PWD/build-windows"
mkdir -p dist

for arch in i686 x86_64; do
  case $arch in
    i686) name=x86 ;;
    x86_64) name=x64 ;;
  esac
  dir="$root/package-$name"
  windows_configure "$arch" "$dir" -DRETORNO_BUILD_TESTS=OFF
  cmake --build "$dir" -j "$(nproc)"
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")

  stage="$dir/stage"
  rm -rf "$stage"
  mkdir -p "$stage"
  # A program the build did not make stops the script: a zip without it must not ship.
  for program in "$dir/src/win32/retorno.exe" "$dir/src/retlist/retlist.exe"; do
    if [ ! -f "$program" ]; then
      echo "windows.sh: the build made no $program" >&2
      exit 1
    fi
    cp "$program" "$stage/"
  done
  # The reader is a Windows user: the text in the ANSI code page with CR LF line ends.
  sed 's/$/\r/' packaging/windows/LEIA-ME.txt | iconv -f UTF-8 -t WINDOWS-1252 >"$stage/LEIA-ME.txt"

  zip="$PWD/dist/retorno-$version-windows-$name.zip"
  rm -f "$zip"
  (cd "$stage" && cmake -E tar cf "$zip" --format=zip -- *)
  echo "Wrote $zip"
  msi="$PWD/dist/retorno-$version-windows-$name.msi"
  windows_msi "$arch" "$stage" "$version" "$msi"
  echo "Wrote $msi"
done
