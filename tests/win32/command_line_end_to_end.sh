#!/usr/bin/env bash
# Files named on the real retorno.exe's command line, as Explorer's "Open with" names them: the
# window must show the first one listed as retlist.exe lists it, its full name in Edit1, for a
# path with a space, a cedilla and a letter outside the ANSI code page, for a relative name, for
# a missing file (the error display) and for two files (the note). drop_files.exe reads the
# window and its message box and closes it.
# Usage: command_line_end_to_end.sh WINE RETORNO_EXE RETLIST_EXE DROP_FILES_EXE RETURN_FILE
#        (DISPLAY set, wine running)
set -euo pipefail
wine=$1 retorno=$2 retlist=$3 reader=$4 sample=$5

work=$(mktemp -d "${TMPDIR:-/tmp}/retorno-command-line.XXXXXX")
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "command_line_end_to_end: $*" >&2
  import -window root "${TMPDIR:-/tmp}/retorno-command-line-failure.png" 2>/dev/null &&
    echo "command_line_end_to_end: screen saved in ${TMPDIR:-/tmp}/retorno-command-line-failure.png" >&2
  exit 1
}
windows_path() { printf 'Z:%s' "$(realpath -m "$1" | tr / '\\')"; }

mkdir "$work/pasta com espaço"
named="$work/pasta com espaço/Ωmega ação.ret"
cp "$sample" "$named"
cp "$sample" "$work/segundo.ret"
"$wine" "$retlist" "$(windows_path "$work/segundo.ret")" | iconv -f WINDOWS-1252 -t UTF-8 \
  >"$work/listing.txt"
[ -s "$work/listing.txt" ] || fail "retlist.exe wrote nothing"

# Starts retorno.exe in `work` with these arguments and waits until Edit1 shows `first`.
start() {
  local first=$1
  shift
  (cd "$work" && exec "$wine" "$retorno" "$@") &
  pid=$!
  local deadline=$((SECONDS + 30))
  until "$wine" "$reader" text >"$work/shown.txt" 2>/dev/null &&
    [ "$(head -n 1 "$work/shown.txt")" = "$first" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "retorno.exe $* did not show $first in Edit1"
    sleep 0.2
  done
}
# Edit1 must hold `first` and the memo `listing` (a file's contents).
expect_shown() {
  local where=$1 first=$2 listing=$3
  "$wine" "$reader" text >"$work/shown.txt" || fail "$where: the window could not be read"
  { printf '%s\n' "$first"; cat "$listing"; } >"$work/wanted.txt"
  cmp -s "$work/wanted.txt" "$work/shown.txt" ||
    fail "$where: the window shows $(head -c 300 "$work/shown.txt")"
}
expect_box() {
  local where=$1 text=$2
  "$wine" "$reader" note >"$work/box.txt" || fail "$where: no message box"
  printf 'retorno\n%s' "$text" | cmp -s - "$work/box.txt" ||
    fail "$where: the message box reads '$(cat "$work/box.txt")'"
}
finish() {
  "$wine" "$reader" close
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -0 "$pid" 2>/dev/null && fail "$1: the window did not close"
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "$1: retorno.exe exited with status $status"
}

start "$(windows_path "$named")" "$(windows_path "$named")"
expect_shown "a path with a space and a cedilla" "$(windows_path "$named")" "$work/listing.txt"
finish "a path with a space and a cedilla"

start "$(windows_path "$work/segundo.ret")" segundo.ret
expect_shown "a relative name" "$(windows_path "$work/segundo.ret")" "$work/listing.txt"
finish "a relative name"

# The error box is up before Edit1 can be read: it is read and closed first.
(cd "$work" && exec "$wine" "$retorno" falta.ret) &
pid=$!
expect_box "a missing file" "File not found."
expect_shown "a missing file" "$(windows_path "$work/falta.ret")" /dev/null
finish "a missing file"

start "$(windows_path "$work/segundo.ret")" segundo.ret "$(windows_path "$named")"
expect_box "two files" "Um arquivo é listado por vez; foi listado o primeiro."
expect_shown "two files" "$(windows_path "$work/segundo.ret")" "$work/listing.txt"
finish "two files"

echo "command_line_end_to_end: a named path, a relative name, a missing file and two files listed as expected"
