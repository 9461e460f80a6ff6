# What the Windows end-to-end scripts share, sourced after each sets `script` (its name, for
# its files, and `label`, for its messages, when that says more) and, where it reads Form1,
# `reader` (wine and drop_files.exe): a work
# folder removed on exit with any program still running in it, a failure that names the
# script and saves the screen, wine's name of a host path, and Form1 read back and closed.

work=$(mktemp -d "${TMPDIR:-/tmp}/retorno-$script.XXXXXX")
pid=
# A script's own clean-up, redefined after this is sourced.
script_cleanup() { :; }
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  script_cleanup
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
fail() {
  local who=${label:-$script} screen="${TMPDIR:-/tmp}/retorno-$script-failure.png"
  echo "$who: $*" >&2
  import -window root "$screen" 2>/dev/null && echo "$who: screen saved in $screen" >&2
  exit 1
}
# The common dialogs and the shell take no Unix paths: wine shows the host's files on Z:.
windows_path() { printf 'Z:%s' "$(realpath -m "$1" | tr / '\\')"; }

# Waits until Edit1 holds `first`. A drop or a listing at start is posted, not sent; generous,
# as the machine may be busy, where a pass takes well under a second.
wait_for_edit1() {
  local first=$1 what=$2 deadline=$((SECONDS + 30))
  until "${reader[@]}" text >"$work/shown.txt" 2>/dev/null &&
    [ "$(head -n 1 "$work/shown.txt")" = "$first" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what did not show $first in Edit1"
    sleep 0.2
  done
}
# Edit1 must hold `first` and the memo the contents of the file `listing`.
expect_shown() {
  local where=$1 first=$2 listing=$3
  "${reader[@]}" text >"$work/shown.txt" || fail "$where: the window could not be read"
  { printf '%s\n' "$first"; cat "$listing"; } >"$work/wanted.txt"
  cmp -s "$work/wanted.txt" "$work/shown.txt" ||
    fail "$where: the window shows $(head -c 300 "$work/shown.txt")"
}
# The message box up must read `text`, captioned with the program's title.
expect_box() {
  local where=$1 text=$2
  "${reader[@]}" note >"$work/box.txt" || fail "$where: no message box"
  printf 'retorno\n%s' "$text" | cmp -s - "$work/box.txt" ||
    fail "$where: the message box reads '$(cat "$work/box.txt")'"
}
# Closes Form1, which must go within ten seconds (a script may run outside CTest's time
# limit) and exit with status 0.
close_form1() {
  local where=$1 status=0
  "${reader[@]}" close
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -0 "$pid" 2>/dev/null && fail "$where: the window did not close"
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "$where: retorno.exe exited with status $status"
}
