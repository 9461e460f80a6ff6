#!/usr/bin/env bash
# Files and text dragged onto the real retorno window through X's drag-and-drop protocol, on a
# private Xvfb display: a test-only drag source is pressed and the pointer carried onto the
# window with xdotool, as a hand carries it from a file manager. One file dropped on the memo,
# on Edit1 and on the form beside the buttons must each be listed as retlist lists it, with the
# name in Edit1; two files list the first and show a message box; text dropped on the memo goes
# into it. With SCREENSHOT, the window after the first drop is saved there as a PNG.
# Usage: drop_end_to_end.sh RETORNO DRAG_SOURCE RETLIST RETURN_FILE [SCREENSHOT]
set -euo pipefail
retorno=$1 source=$2 retlist=$3 sample=$4 screenshot=${5:-}

work=$(mktemp -d /tmp/drop.XXXXXX)
pid= xvfb= sources=()
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  for source_pid in "${sources[@]}"; do kill "$source_pid" 2>/dev/null || true; done
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "drop_end_to_end: $*" >&2
  import -window root "${TMPDIR:-/tmp}/retorno-drop-failure.png" 2>/dev/null &&
    echo "drop_end_to_end: screen saved in ${TMPDIR:-/tmp}/retorno-drop-failure.png" >&2
  exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb

# The same return file under three names, one outside ASCII and with a space, as URLs carry
# them escaped.
cp "$sample" "$work/exemplo.ret"
cp "$sample" "$work/extrato de março.ret"
cp "$sample" "$work/segundo.ret"
"$retlist" "$sample" | iconv -f WINDOWS-1252 -t UTF-8 | tr -d '\r' >"$work/expected.txt"
[ -s "$work/expected.txt" ] || fail "retlist wrote nothing"

"$retorno" &
pid=$!
form=$(xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$form")"
form_x=$X form_y=$Y form_width=$WIDTH form_height=$HEIGHT

# Presses the drag source, carries the pointer in steps to (x, y) of the form and lets go
# there; the source's arguments follow. Leaves the action the drop ended in in $action.
drag_to() {
  local x=$((form_x + $1)) y=$((form_y + $2)) k
  shift 2
  : >"$work/action"
  "$source" "$@" >"$work/action" &
  sources+=($!)
  xdotool search --sync --onlyvisible --name '^drag source$' >/dev/null
  xdotool mousemove 100 60
  sleep 0.2
  xdotool mousedown 1
  for k in $(seq 1 10); do
    xdotool mousemove $((100 + (x - 100) * k / 10)) $((60 + (y - 60) * k / 10))
    sleep 0.05
  done
  sleep 0.3
  xdotool mousemove "$((x + 1))" "$y"
  sleep 0.3
  xdotool mouseup 1
  for k in $(seq 50); do
    [ -s "$work/action" ] && break
    sleep 0.1
  done
  action=$(cat "$work/action")
  sleep 0.5
}

# The text of the focused control, through the clipboard.
copied() {
  xdotool key --clearmodifiers ctrl+c
  sleep 0.2
  xclip -o -selection clipboard 2>/dev/null || true
}
memo_text() {
  xdotool windowfocus --sync "$form"
  xdotool mousemove "$((form_x + 300))" "$((form_y + 200))" click 1
  xdotool key --clearmodifiers ctrl+a
  copied
}
# From the memo, Shift+Tab reaches Edit1, which then has its whole text selected.
edit1_text() {
  memo_text >/dev/null
  xdotool key --clearmodifiers shift+Tab
  copied
}
expect_listed() {
  local where=$1 name=$2
  [ "$action" = copy ] || fail "$where: the drop ended in '$action', not a copy"
  [ "$(memo_text)" = "$(cat "$work/expected.txt")" ] ||
    fail "$where: the memo does not hold retlist's listing: $(memo_text | head -n 3)"
  [ "$(edit1_text)" = "$name" ] || fail "$where: Edit1 holds '$(edit1_text)', not '$name'"
}

drag_to 300 200 "$work/exemplo.ret" # mmLinhas
if [ -n "$screenshot" ]; then
  xdotool mousemove 0 0
  sleep 0.3
  import -window root -crop "${form_width}x${form_height}+${form_x}+${form_y}" +repage \
    "$screenshot"
fi
expect_listed "on the memo" "$work/exemplo.ret"

drag_to 300 17 "$work/extrato de março.ret" # Edit1
expect_listed "on Edit1" "$work/extrato de março.ret"

drag_to 400 385 "$work/segundo.ret" # the form, right of the buttons
expect_listed "on the form" "$work/segundo.ret"

drag_to 300 200 "$work/exemplo.ret" "$work/segundo.ret"
# The note's box, captioned with the application's title; its text is checked in-process (Qt's
# message box copies its text only on Windows). Enter closes it.
box=$(xdotool search --sync --onlyvisible --name '^retorno$' | head -n 1)
xdotool windowfocus --sync "$box"
xdotool key Return
for _ in $(seq 50); do
  [ -z "$(xdotool search --onlyvisible --name '^retorno$' 2>/dev/null)" ] && break
  sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name '^retorno$' 2>/dev/null)" ] ||
  fail "the note's box did not close"
expect_listed "two files" "$work/exemplo.ret"

drag_to 300 200 --text "texto solto"
[ "$action" = copy ] || fail "text on the memo: the drop ended in '$action'"
memo_text | grep -qF "texto solto" || fail "the text dropped on the memo is not in it"
[ "$(edit1_text)" = "$work/exemplo.ret" ] || fail "the text drop changed Edit1"

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
echo "drop_end_to_end: dropped on the memo, Edit1 and the form, two files, and text; all as expected"
