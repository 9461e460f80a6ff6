#!/usr/bin/env bash
# Installs the Debian packages a job needs, only those missing: CMake and make always, plus the
# named groups and packages. Run as root it installs them; as a user, through sudo when sudo
# exists; otherwise it stops and prints the one command to run as root.
# Usage: tools/install-deps.sh [GROUP|PACKAGE...]
# Groups: linux (the Qt window, retlist, their tests and benchmarks, one test on a private X
# display; the default when nothing is named), windows (the MinGW-w64 cross compilers, wine, a
# private X display and the installer tools), fuzz (clang with its
# sanitizer run-times and llvm-symbolizer), package (what cpack needs to make the .deb).
set -euo pipefail

# Xvfb, xdotool and xclip drive the window's drag-and-drop run on a private X display.
group_linux=(g++ libgtest-dev libbenchmark-dev qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core
             fonts-noto-mono fonts-liberation locales xvfb xauth xdotool xclip)
# wine32:i386 runs the 32-bit programs, as shipped, beside the 64-bit ones in the same prefix;
# wixl and msitools build and inspect the installers.
group_windows=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix googletest wine64 wine
               wine32:i386 locales xvfb xauth xdotool wixl msitools)
# Without llvm-symbolizer (in llvm) a sanitizer's report shows bare addresses.
group_fuzz=(clang libclang-rt-14-dev llvm)
# CPack's .deb generator needs file; dpkg-shlibdeps (dpkg-dev) finds the libraries it depends on.
group_package=(file dpkg-dev)

packages=(cmake make)
for word in "$@"; do
  case "$word" in
    linux) packages+=("${group_linux[@]}") ;;
    windows) packages+=("${group_windows[@]}") ;;
    fuzz) packages+=("${group_fuzz[@]}") ;;
    package) packages+=("${group_package[@]}") ;;
    *) packages+=("$word") ;;
  esac
done
[ $# -gt 0 ] || packages+=("${group_linux[@]}")

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
# A package named twice (locales, in two groups) is installed once.
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)

# Packages of another architecture (wine32:i386) need that architecture known to dpkg.
commands=()
for package in "${missing[@]}"; do
  case "$package" in
    *:*)
      arch=${package##*:}
      if [ "$arch" != "$(dpkg --print-architecture)" ] &&
        ! dpkg --print-foreign-architectures | grep -qx "$arch" &&
        ! printf '%s\n' "${commands[@]}" | grep -qx "dpkg --add-architecture $arch"; then
        commands+=("dpkg --add-architecture $arch")
      fi
      ;;
  esac
done
commands+=("apt-get update -qq")
commands+=("apt-get install -y -qq --no-install-recommends ${missing[*]}")

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null; then
    as_root=(sudo)
  else
    joined=$(printf ' && %s' "${commands[@]}")
    echo "install-deps.sh: missing ${missing[*]} and no sudo; as root, run: ${joined# && }" >&2
    exit 1
  fi
fi
echo "Installing: ${missing[*]}"
for command in "${commands[@]}"; do
  # The commands hold no quoted words: split on spaces.
  read -ra words <<<"$command"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${words[@]}"
done
