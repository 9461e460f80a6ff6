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

script=command_line_end_to_end
reader=("$wine" "$reader")
source "$(dirname "$0")/script_steps.sh"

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
  wait_for_edit1 "$first" "retorno.exe $*"
}

start "$(windows_path "$named")" "$(windows_path "$named")"
expect_shown "a path with a space and a cedilla" "$(windows_path "$named")" "$work/listing.txt"
close_form1 "a path with a space and a cedilla"

start "$(windows_path "$work/segundo.ret")" segundo.ret
expect_shown "a relative name" "$(windows_path "$work/segundo.ret")" "$work/listing.txt"
close_form1 "a relative name"

# The error box is up before Edit1 can be read: it is read and closed first.
(cd "$work" && exec "$wine" "$retorno" falta.ret) &
pid=$!
expect_box "a missing file" "File not found."
expect_shown "a missing file" "$(windows_path "$work/falta.ret")" /dev/null
close_form1 "a missing file"

start "$(windows_path "$work/segundo.ret")" segundo.ret "$(windows_path "$named")"
expect_box "two files" "Um arquivo é listado por vez; foi listado o primeiro."
expect_shown "two files" "$(windows_path "$work/segundo.ret")" "$work/listing.txt"
close_form1 "two files"

echo "command_line_end_to_end: a named path, a relative name, a missing file and two files listed as expected"
