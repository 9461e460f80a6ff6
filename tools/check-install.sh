#!/usr/bin/env bash
# Checks what installing puts in place, from a finished build in BUILD_DIR (default build):
# `cmake --install` into a scratch folder, then the .deb CPack makes. Both must hold the two
# programs, a valid desktop entry that takes a file and claims no MIME type, the icon, a valid
# AppStream description and the copyright; the .deb must depend on the libraries the programs
# load (dpkg-shlibdeps finds them), and both must hold the programs stripped.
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
  usr/share/doc/retorno/copyright
)
# What the programs need at run time: the Qt libraries retorno links, Qt's platform plug-ins it
# loads, the C and C++ run-times.
depends=(libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins libstdc++6 libc6)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage/usr" --strip >/dev/null
for file in "${files[@]}"; do
  [ -f "$stage/$file" ] || { echo "cmake --install left out $file" >&2; exit 1; }
done
# `file` says "not stripped" of a program that keeps its symbol table or debug information.
programs_stripped() {
  local folder=$1 what=$2 program
  for program in usr/bin/retorno usr/bin/retlist; do
    if file -b "$folder/$program" | grep -q "not stripped"; then
      echo "$what holds $program unstripped: $(file -b "$folder/$program")" >&2
      exit 1
    fi
  done
}
programs_stripped "$stage" "cmake --install --strip"
entry="$stage/usr/share/applications/br.retorno.Retorno.desktop"
desktop-file-validate "$entry"
# "Open with" hands the entry one file. It declares no MIME type, so that it never becomes the
# default program of return files or of text: "Abrir Arquivo Original" hands the file to the
# desktop's default, which must stay the user's own editor rather than this window.
grep -qx 'Exec=retorno %f' "$entry" || { echo "the desktop entry's Exec takes no file" >&2; exit 1; }
if grep -q '^MimeType=' "$entry"; then
  echo "the desktop entry declares a MIME type: $(grep '^MimeType=' "$entry")" >&2
  exit 1
fi
appstreamcli validate --no-net "$stage/usr/share/metainfo/br.retorno.Retorno.metainfo.xml"

rm -f "$build"/retorno_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
contents=$(dpkg-deb -c "$build"/retorno_*.deb)
for file in "${files[@]}"; do
  grep -q " \./$file\$" <<<"$contents" || { echo "the .deb leaves out $file" >&2; exit 1; }
done
unpacked=$(mktemp -d)
trap 'rm -rf "$stage" "$unpacked"' EXIT
dpkg-deb -x "$build"/retorno_*.deb "$unpacked"
programs_stripped "$unpacked" "the .deb"
# Depends as "a (>= 1), b | c, d": one name a line.
declared=$(dpkg-deb -f "$build"/retorno_*.deb Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g')
for package in "${depends[@]}"; do
  grep -qx "$package" <<<"$declared" ||
    { echo "the .deb does not depend on $package (Depends: $(echo $declared))" >&2; exit 1; }
done
echo "install and .deb: ${#files[@]} files in place, the programs stripped; the .deb depends on ${depends[*]}"
