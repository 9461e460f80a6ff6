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

script=drop_end_to_end
reader=("$wine" "$helper")
source "$(dirname "$0")/script_steps.sh"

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
  wait_for_edit1 "$(windows_path "$work/$1")" "the drop of $*"
}
# Edit1 must hold `name`'s Windows path and the memo retlist.exe's listing.
expect_listed() { expect_shown "$1" "$(windows_path "$work/$2")" "$work/expected.txt"; }

"$wine" "$retorno" &
pid=$!

drop Ωmega.ret
expect_listed "one file" Ωmega.ret

drop segundo.ret Ωmega.ret
expect_box "two files" "Um arquivo é listado por vez; foi listado o primeiro."
expect_listed "two files" segundo.ret

close_form1 "closing"
echo "drop_end_to_end: one file and two files dropped from inside retorno.exe, listed as expected"
