#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing; uses sudo when not root.
# Usage: tools/install-deps.sh [extra packages...]
set -euo pipefail

packages=(cmake make g++ libgtest-dev qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core
          fonts-noto-mono fonts-liberation locales "$@")
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
# Packages of another architecture (wine32:i386) need that architecture known to dpkg.
for package in "${missing[@]}"; do
  case "$package" in
    *:*)
      arch=${package##*:}
      if [ "$arch" != "$(dpkg --print-architecture)" ] &&
        ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
        echo "Adding the $arch architecture for $package"
        "${sudo[@]}" dpkg --add-architecture "$arch"
      fi
      ;;
  esac
done
echo "Installing: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
