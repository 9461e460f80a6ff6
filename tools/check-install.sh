#!/usr/bin/env bash
# Checks what installing puts in place, from a finished build in BUILD_DIR (default build):
# `cmake --install` into a scratch folder, then the .deb CPack makes. Both must hold the two
# programs, a valid desktop entry, the icon and a valid AppStream description.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

tools/install-deps.sh package desktop-file-utils appstream

files=(
  usr/bin/retorno
  usr/bin/retlist
  usr/share/applications/br.retorno.Retorno.desktop
  usr/share/icons/hicolor/scalable/apps/br.retorno.Retorno.svg
  usr/share/metainfo/br.retorno.Retorno.metainfo.xml
)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/usr" >/dev/null
for file in "${files[@]}"; do
  [ -f "$stage/$file" ] || { echo "cmake --install left out $file" >&2; exit 1; }
done
desktop-file-validate "$stage/usr/share/applications/br.retorno.Retorno.desktop"
appstreamcli validate --no-net "$stage/usr/share/metainfo/br.retorno.Retorno.metainfo.xml"

rm -f "$build"/retorno_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
contents=$(dpkg-deb -c "$build"/retorno_*.deb)
for file in "${files[@]}"; do
  grep -q " \./$file\$" <<<"$contents" || { echo "the .deb leaves out $file" >&2; exit 1; }
done
echo "install and .deb: ${#files[@]} files in place"
