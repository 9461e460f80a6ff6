#!/usr/bin/env bash
# Fails when a source file includes what its layer must not see:
# - the core (src/returnfile) nothing of the shared front-end code, a window or a toolkit;
# - the shared front-end code (src/common) nothing of the memo engine, a window or a toolkit;
#   the Windows API only in its Windows-only files;
# - the memo engine (src/memo) no window, no toolkit and no Windows API;
# - retlist no window and no toolkit;
# - each window nothing of the other's, nor the other's toolkit.
# Usage: tools/check-layering.sh [SOURCE_ROOT]   (default: src beside this script)
set -euo pipefail
root=${1:-"$(dirname "$0")/../src"}

qt='<Q[A-Za-z]*>'
windows='<(windows|windowsx|winuser|commctrl|oleacc|shellapi|shlobj|commdlg)\.h>'
windows_only='_windows\.(cpp|h)'
failures=0

# forbid FOLDER PATTERN WHY [ALLOWED_FILES]: every include in FOLDER matching PATTERN fails,
# except in files whose path matches ALLOWED_FILES.
forbid() {
  local folder=$1 pattern=$2 why=$3 allowed=${4:-}
  local hits
  hits=$(grep -rEn "^[[:space:]]*#[[:space:]]*include[[:space:]]*($pattern)" "$root/$folder" || true)
  if [ -n "$allowed" ] && [ -n "$hits" ]; then
    hits=$(printf '%s\n' "$hits" | grep -Ev "^[^:]*$allowed:" || true)
  fi
  if [ -n "$hits" ]; then
    printf '%s\n' "$hits" | sed "s|^|$why: |" >&2
    failures=$((failures + $(printf '%s\n' "$hits" | grep -c .)))
  fi
}

forbid returnfile '"(common|memo|ui|win32|retlist)/' "the core includes no front end"
forbid returnfile "$qt" "the core includes no toolkit"
forbid returnfile "$windows" "the core calls Windows only in its Windows file" '_windows\.cpp'
forbid common '"(memo|ui|win32|retlist)/' "the shared front-end code includes no memo or window"
forbid common "$qt" "the shared front-end code includes no toolkit"
forbid common "$windows" "the shared front-end code calls Windows only in its Windows files" \
  "$windows_only"
forbid memo '"(ui|win32|retlist)/' "the memo engine includes no window"
forbid memo "$qt" "the memo engine includes no toolkit"
forbid memo "$windows" "the memo engine calls no Windows API"
forbid retlist '"(memo|ui|win32)/' "retlist includes no memo or window"
forbid retlist "$qt" "retlist includes no toolkit"
forbid retlist "$windows" "retlist calls Windows only in its Windows entry" '_windows\.cpp'
forbid ui '"win32/' "the Qt window includes nothing of the Windows one"
forbid ui "$windows" "the Qt window calls no Windows API"
forbid win32 '"ui/' "the Windows window includes nothing of the Qt one"
forbid win32 "$qt" "the Windows window uses no Qt"

if [ "$failures" -gt 0 ]; then
  echo "check-layering: $failures forbidden includes" >&2
  exit 1
fi
echo "check-layering: every include keeps to its layer"
