#!/usr/bin/env bash
# One run of the real retorno.exe with the real common dialogs, driven from X with xdotool:
# click the file box, type a Z:\ path into the Open dialog, Enter; press Esc in the memo (the
# window must stay); "Salvar", type a name without extension, Enter; "Abrir Arquivo Original",
# which the shell opens with a test association; close the window. The saved file must hold
# the bytes retlist.exe writes for the same return file.
# Usage: end_to_end.sh WINE RETORNO_EXE RETLIST_EXE RETURN_FILE   (DISPLAY set, wine running)
set -euo pipefail
wine=$1 retorno=$2 retlist=$3 sample=$4

script=end_to_end
source "$(dirname "$0")/script_steps.sh"
script_cleanup() {
  "$wine" reg delete 'HKCR\.ret' /f >/dev/null 2>&1 || true
  "$wine" reg delete 'HKCR\RetornoTeste' /f >/dev/null 2>&1 || true
}

# The program's visible windows, one X id a line.
windows_of() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort || true; }
# Waits until the program shows `count` visible windows; gives the newest one's id.
wait_for_windows() {
  local count=$1 k ids
  for k in $(seq 100); do
    ids=$(windows_of)
    if [ "$(printf '%s' "$ids" | grep -c .)" -eq "$count" ]; then
      printf '%s\n' "$ids" | tail -n 1
      return 0
    fi
    sleep 0.2
  done
  fail "expected $count visible windows, found: $(windows_of | tr '\n' ' ')"
}

cp "$sample" "$work/retorno.ret"
cd "$work"
# The shell opens return files by writing the name it was given to a file (wine reads file
# associations from HKCR, not from the user's own classes).
"$wine" reg add 'HKCR\.ret' /ve /d RetornoTeste /f >/dev/null 2>&1
"$wine" reg add 'HKCR\RetornoTeste\shell\open\command' /ve \
  /d "C:\\windows\\system32\\cmd.exe /c echo %1> $(windows_path "$work/aberto.txt")" /f >/dev/null 2>&1
"$wine" "$retorno" &
pid=$!
form=$(wait_for_windows 1)
eval "$(xdotool getwindowgeometry --shell "$form")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "451,274,666,444" ] || fail "Form1 at $X,$Y size ${WIDTH}x$HEIGHT"
# The client area under wine's frame: 4 pixels of border, 23 of caption and border on top.
client_x=$((X + 4)) client_y=$((Y + 23))
click() { xdotool mousemove "$((client_x + $1))" "$((client_y + $2))" click 1; }

click 60 17 # Edit1
wait_for_windows 2 >/dev/null
xdotool key --clearmodifiers Home shift+End
xdotool type --delay 15 "$(windows_path "$work/retorno.ret")"
xdotool key Return
wait_for_windows 1 >/dev/null

click 300 200 # mmLinhas
xdotool key Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null && [ -n "$(windows_of)" ] || fail "Esc in the memo closed the window"

click 36 385 # Button2, "Salvar"
wait_for_windows 2 >/dev/null
xdotool type --delay 15 "$(windows_path "$work/saida")"
xdotool key Return
wait_for_windows 1 >/dev/null
# The save runs once the dialog has gone, and the file takes its name only when complete.
for k in $(seq 50); do
  [ -f saida.txt ] && break
  sleep 0.2
done
[ -f saida.txt ] || fail "no saida.txt: $(ls)"

click 160 385 # Button1, "Abrir Arquivo Original"
for k in $(seq 50); do
  [ -s aberto.txt ] && break
  sleep 0.2
done
opened=$(tr -d '\r' <aberto.txt 2>/dev/null || true)
[ "$opened" = "$(windows_path "$work/retorno.ret")" ] || fail "the shell was handed '$opened'"

# The shell's program (cmd.exe) may take the focus as it starts, and may do so after the click
# that brings it back: Alt+F4 then goes to it. So click the window's own background and press
# Alt+F4 again until the window goes, a few times at most.
for attempt in 1 2 3; do
  click 400 385
  xdotool key --clearmodifiers alt+F4
  for k in $(seq 25); do
    kill -0 "$pid" 2>/dev/null || break 2
    sleep 0.2
  done
done
kill -0 "$pid" 2>/dev/null && fail "Alt+F4 did not close the window"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "retorno.exe exited with status $status"
pid=

"$wine" "$retlist" "$(windows_path "$work/retorno.ret")" >expected.txt
[ -s expected.txt ] || fail "retlist.exe wrote nothing"
cmp expected.txt saida.txt || fail "the saved listing differs from retlist.exe's"
leftover=$(ls | grep -v -x -e retorno.ret -e saida.txt -e expected.txt -e aberto.txt || true)
[ -z "$leftover" ] || fail "files left behind: $leftover"
echo "end_to_end: listed, saved, opened and closed; $(wc -c <saida.txt) bytes as retlist.exe writes"
