#!/usr/bin/env bash
# Files dropped on the real retorno.exe as the shell drops them: drop_files.exe loads a small
# library (drop_poster.dll) into the running program, which builds the shell's DROPFILES block
# in the program's own global memory (a drop's handle means nothing in another process) and
# posts WM_DROPFILES to Form1. One file whose name lies outside the ANSI code page must be
# listed as retlist.exe lists it, its name in Edit1; two files list the first and show the note
# in a message box captioned with the program's title. Then the window is closed.
# Usage: drop_end_to_end.sh WINE RETORNO_EXE RETLIST_EXE DROP_FILES_EXE DROP_POSTER_DLL RETURN_FILE
#        (DISPLAY set, wine running)
set -euo pipefail
wine=$1 retorno=$2 retlist=$3 helper=$4 poster=$5 sample=$6

work=$(mktemp -d "${TMPDIR:-/tmp}/retorno-drop.XXXXXX")
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "drop_end_to_end: $*" >&2
  import -window root "${TMPDIR:-/tmp}/retorno-drop-failure.png" 2>/dev/null &&
    echo "drop_end_to_end: screen saved in ${TMPDIR:-/tmp}/retorno-drop-failure.png" >&2
  exit 1
}
windows_path() { printf 'Z:%s' "$(realpath -m "$1" | tr / '\\')"; }

cp "$sample" "$work/Ωmega.ret"
cp "$sample" "$work/segundo.ret"
"$wine" "$retlist" "$(windows_path "$work/segundo.ret")" | iconv -f WINDOWS-1252 -t UTF-8 \
  >"$work/expected.txt"
[ -s "$work/expected.txt" ] || fail "retlist.exe wrote nothing"

# Each drop is made by a copy of the library of its own, which reads its names beside itself.
drops=0
drop() {
  drops=$((drops + 1))
  local library="$work/drop$drops.dll" name
  cp "$poster" "$library"
  for name in "$@"; do windows_path "$work/$name"; printf '\n'; done >"$library.names"
  "$wine" "$helper" inject "$(windows_path "$library")" || fail "the drop of $* was not made"
  # The drop is posted, not sent: Edit1 shows the first name once the window has taken it.
  # Generous, as the machine may be busy; a pass takes well under a second.
  local first deadline=$((SECONDS + 30))
  first=$(windows_path "$work/$1")
  until "$wine" "$helper" text >"$work/shown.txt" && [ "$(head -n 1 "$work/shown.txt")" = "$first" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the drop of $* did not reach Edit1"
    sleep 0.2
  done
}
# Edit1 must hold `name`'s Windows path and the memo retlist.exe's listing.
expect_listed() {
  local where=$1 name=$2
  "$wine" "$helper" text >"$work/shown.txt" || fail "$where: the window could not be read"
  { windows_path "$work/$name"; printf '\n'; cat "$work/expected.txt"; } >"$work/wanted.txt"
  cmp -s "$work/wanted.txt" "$work/shown.txt" ||
    fail "$where: the window shows $(head -c 300 "$work/shown.txt")"
}

"$wine" "$retorno" &
pid=$!

drop Ωmega.ret
expect_listed "one file" Ωmega.ret

drop segundo.ret Ωmega.ret
"$wine" "$helper" note >"$work/note.txt" || fail "two files: no note"
printf 'retorno\nUm arquivo é listado por vez; foi listado o primeiro.' | cmp -s - "$work/note.txt" ||
  fail "two files: the note reads '$(cat "$work/note.txt")'"
expect_listed "two files" segundo.ret

"$wine" "$helper" close
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "the window did not close"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "retorno.exe exited with status $status"
pid=
echo "drop_end_to_end: one file and two files dropped from inside retorno.exe, listed as expected"
