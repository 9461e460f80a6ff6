#!/usr/bin/env bash
# The Windows installer, as a user meets it, in a fresh wine prefix of its own: an older build
# installed, this one installed over it in silence (one entry left in "Programs and Features"),
# its files, Start-menu shortcut and registry keys checked, the "Open with" command it registered
# run with a .ret path that the real Form1 must list, another build of the same version (as the
# other of the 32- and 64-bit packages is) taking its place, the older build refused with the
# Portuguese message, and an uninstall after which nothing of the program is left. The user's
# own default program for .ret files is set before and must stay as it was throughout.
# Usage: installer_end_to_end.sh ROOT MSI OLDER_MSI REBUILT_MSI STAGE BITS READER RETURN_FILE
#   ROOT   a folder for the prefix (emptied first); MSI, OLDER_MSI and REBUILT_MSI the installers
#          of this version, of a lower one and of this one built again (a product code of its
#          own); STAGE the files the installer must put in place; BITS
#          the installed programs' (64 or 32), for the wine loader that runs them; READER
#          drop_files.exe, which reads Form1.
#   DISPLAY set; the script starts and stops the prefix's own wine server. With KEEP_WORK=1 its
#   work folder (msiexec's logs among it) is kept under the prefix's tmp folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$1 msi=$2 older=$3 rebuilt=$4 stage=$5 bits=$6 reader=$7 sample=$8
name=$(basename "$msi")

rm -rf "$root/prefix"
source tools/wine-env.sh "$root"
run=$WINE
[ "$bits" = 32 ] && run=$WINE32
script=installer_end_to_end
label="installer_end_to_end ($name)"
reader=("$WINE" "$reader")
source tests/win32/script_steps.sh
script_cleanup() { wine_stop; }

# A value's data as `reg query` prints it; empty when the value or key is missing. Its output
# is in the ANSI code page, not UTF-8: read as bytes.
value() {
  local key=$1 value=$2 out
  if [ -z "$value" ]; then
    out=$("$WINE" reg query "$key" /ve 2>/dev/null) || return 0
    printf '%s' "$out" | tr -d '\r' | LC_ALL=C sed -n 's/^    ([^)]*)    REG_[A-Z_]*    //p'
  else
    out=$("$WINE" reg query "$key" /v "$value" 2>/dev/null) || return 0
    printf '%s' "$out" | tr -d '\r' | LC_ALL=C sed -n "s/^    $value    REG_[A-Z_]*    //p"
  fi
}
key_exists() { "$WINE" reg query "$1" >/dev/null 2>&1; }
expect_value() {
  local key=$1 value=$2 wanted=$3 got
  got=$(value "$key" "$value")
  [ "$got" = "$wanted" ] || fail "$key [${value:-default}] is '$got', not '$wanted'"
}
msiexec() {
  local log=$work/msiexec-$((++runs)).log status=0
  "$WINE" msiexec "$@" /qn /l*v "$(windows_path "$log")" || status=$?
  # The log is in the ANSI code page, or UTF-16 when msiexec writes it in Unicode.
  if [ -f "$log" ] && [ "$(head -c 2 "$log" | od -An -tx1 | tr -d ' ')" = fffe ]; then
    iconv -f UTF-16LE -t UTF-8 "$log" | tr -d '\r' >"$log.txt"
  else
    iconv -f WINDOWS-1252 -t UTF-8 "$log" 2>/dev/null | tr -d '\r' >"$log.txt" || : >"$log.txt"
  fi
  last_log=$log.txt
  return "$status"
}
runs=0
# The entries named Retorno that "Programs and Features" lists, one key a line: the user's, the
# machine's and, for a 32-bit package, the machine's 32-bit view.
uninstall_entries() {
  local place key
  for place in HKCU\\Software HKLM\\Software HKLM\\Software\\Wow6432Node; do
    "$WINE" reg query "$place\\Microsoft\\Windows\\CurrentVersion\\Uninstall" 2>/dev/null |
      tr -d '\r' | grep -x 'HKEY_[A-Z_]*\\.*\\Uninstall\\{[0-9A-F-]*}' || true
  done | while read -r key; do
    if [ "$(value "$key" DisplayName)" = Retorno ]; then echo "$key"; fi
  done | sort -u
}

wine_start
profile=$("$WINE" cmd /c echo %USERPROFILE% | tr -d '\r')
localappdata=$("$WINE" cmd /c echo %LOCALAPPDATA% | tr -d '\r')
appdata=$("$WINE" cmd /c echo %APPDATA% | tr -d '\r')
unix() { "$WINE" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
installed=$localappdata'\Programs\Retorno'
installed_unix=$(unix "$installed")
shortcut_unix=$(unix "$appdata"'\Microsoft\Windows\Start Menu\Programs\Retorno.lnk')
command_wanted="\"$installed\\retorno.exe\" \"%1\""
classes='HKCU\Software\Classes'
progid=Retorno.ArquivoRetorno

# The user's own program for return files, which the installer must leave alone.
"$WINE" reg add "$classes\\.ret" /ve /d txtfile /f >/dev/null
# What the user's profile holds before: after the uninstall it must hold the same.
# The installer's own cache folder, which stays (empty) on Windows too, is not the program's.
profile_files() {
  find "$(unix "$profile")" \( -path '*/Temp' -o -path '*/AppData/Roaming/Microsoft/Installer' \) \
    -prune -o -print | sort
}
profile_files >"$work/before.txt"

msiexec /i "$(windows_path "$older")" || fail "the older installer failed (log: $(tail -3 "$last_log"))"
[ "$(uninstall_entries | wc -l)" -eq 1 ] || fail "the older build is not one entry: $(uninstall_entries)"
older_entry=$(uninstall_entries)
older_version=$(value "$older_entry" DisplayVersion)

msiexec /i "$(windows_path "$msi")" || fail "installing over the older build failed (log: $(tail -3 "$last_log"))"
entries=$(uninstall_entries)
[ "$(wc -l <<<"$entries")" -eq 1 ] || fail "after the upgrade 'Programs and Features' lists: $entries"
[ "$entries" != "$older_entry" ] || fail "the older build's entry stayed"
entry=$entries
version=$(value "$entry" DisplayVersion)
[ "$version" != "$older_version" ] || fail "the upgrade left version $version"
expect_value "$entry" Publisher Retorno

# Files, byte for byte as staged, in the user's own programs folder; nothing else there.
for file in "$stage"/*; do
  cmp -s "$file" "$installed_unix/$(basename "$file")" ||
    fail "$installed\\$(basename "$file") is not the staged $(basename "$file")"
done
[ "$(ls "$installed_unix" | sort)" = "$(ls "$stage" | sort)" ] ||
  fail "$installed holds $(ls "$installed_unix" | tr '\n' ' ')"
[ -f "$shortcut_unix" ] || fail "no Start-menu shortcut Retorno"
# A shortcut keeps its target's path in the ANSI code page and, in parts, in UTF-16.
{ strings -a "$shortcut_unix"; strings -a -el "$shortcut_unix"; } | grep -xF "$installed\\retorno.exe" >/dev/null ||
  fail "the shortcut does not start $installed\\retorno.exe"
# The icon "Programs and Features" shows: the product's, cached by the installer.
product_icon=$(for products in 'HKCU\Software\Microsoft\Installer\Products'; do
  "$WINE" reg query "$products" /s /v ProductIcon 2>/dev/null | tr -d '\r' |
    LC_ALL=C sed -n 's/^    ProductIcon    REG_SZ    //p'
done)
[ -n "$product_icon" ] && [ -f "$(unix "$product_icon")" ] ||
  fail "no product icon for 'Programs and Features' ('$product_icon')"

# "Open with": listed for .ret, never its default.
expect_value "$classes\\.ret" "" txtfile
key_exists "$classes\\.ret\\OpenWithProgids" &&
  "$WINE" reg query "$classes\\.ret\\OpenWithProgids" /v "$progid" >/dev/null 2>&1 ||
  fail ".ret's OpenWithProgids does not list $progid"
expect_value "$classes\\$progid" "" "Arquivo de retorno CNAB 400"
expect_value "$classes\\$progid" FriendlyTypeName "Arquivo de retorno CNAB 400"
expect_value "$classes\\$progid\\DefaultIcon" "" "\"$installed\\retorno.exe\",0"
expect_value "$classes\\$progid\\shell\\open" FriendlyAppName Retorno
expect_value "$classes\\$progid\\shell\\open\\command" "" "$command_wanted"
expect_value "$classes\\Applications\\retorno.exe" FriendlyAppName Retorno
expect_value "$classes\\Applications\\retorno.exe\\shell\\open\\command" "" "$command_wanted"

# The registered command, run as the shell runs it for a file: "%1" replaced by the file's
# name. (wine's shell reads no per-user classes, so it cannot be asked to.) The command was
# checked above to be exactly "PROGRAM" "%1": PROGRAM run with the name as its one argument.
mkdir "$work/pasta com espaço"
opened="$work/pasta com espaço/ação.ret"
cp "$sample" "$opened"
"$run" "$installed_unix/retlist.exe" "$(windows_path "$opened")" | iconv -f WINDOWS-1252 -t UTF-8 \
  >"$work/listing.txt"
[ -s "$work/listing.txt" ] || fail "the installed retlist.exe wrote nothing"
"$run" "$installed\\retorno.exe" "$(windows_path "$opened")" &
pid=$!
wait_for_edit1 "$(windows_path "$opened")" "the open command"
expect_shown "the open command" "$(windows_path "$opened")" "$work/listing.txt"
close_form1 "the installed retorno.exe"

# Another build of this version replaces this one, never stands beside it.
msiexec /i "$(windows_path "$rebuilt")" || fail "the rebuilt installer failed (log: $(tail -3 "$last_log"))"
entries=$(uninstall_entries)
[ "$(wc -l <<<"$entries")" -eq 1 ] && [ "$entries" != "$entry" ] ||
  fail "after the same version built again 'Programs and Features' lists: $entries (before: $entry)"
entry=$entries
[ -f "$installed_unix/retorno.exe" ] || fail "the same version built again left no retorno.exe"

# An older build refuses to go over this one and leaves it as it is. wine's msiexec shows a
# refused launch condition's message only with a user interface and logs no text of it: the
# refusal is read from the log and its message from the older package itself.
status=0
msiexec /i "$(windows_path "$older")" || status=$?
# 1603, a fatal error, of which a Unix exit status keeps the low byte.
[ "$status" -eq $((1603 % 256)) ] || fail "the older build over this one ended with status $status, not 1603"
grep -qxF "Property(S): WIX_DOWNGRADE_DETECTED = ${entry##*\\}" "$last_log" ||
  fail "the older build did not see this one as newer (log: $(grep -m 3 DOWNGRADE "$last_log"))"
msiinfo export "$older" LaunchCondition | tr -d '\r' |
  grep -xF $'NOT WIX_DOWNGRADE_DETECTED\tUma versão mais nova do Retorno já está instalada. Para instalar esta versão, desinstale antes a mais nova em Programas e Recursos.' >/dev/null ||
  fail "the older build's refusal is not the Portuguese message: $(msiinfo export "$older" LaunchCondition | tail -n +4)"
[ "$(uninstall_entries)" = "$entry" ] || fail "the refused downgrade changed the entries: $(uninstall_entries)"
[ -f "$installed_unix/retorno.exe" ] || fail "the refused downgrade removed retorno.exe"

# As "Programs and Features" uninstalls: by the product's code.
msiexec /x "${entry##*\\}" || fail "the uninstall failed (log: $(tail -3 "$last_log"))"
[ -z "$(uninstall_entries)" ] || fail "after the uninstall 'Programs and Features' lists $(uninstall_entries)"
profile_files >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" >"$work/left.txt" ||
  fail "the uninstall left files: $(grep '^[<>]' "$work/left.txt" | head -5)"
for key in "$classes\\$progid" "$classes\\Applications\\retorno.exe" 'HKCU\Software\Retorno' \
  "$classes\\.ret\\OpenWithProgids"; do
  key_exists "$key" && fail "the uninstall left $key"
done
expect_value "$classes\\.ret" "" txtfile
# Nothing in the user's or the machine's registry names the program any more.
wine_stop
if LC_ALL=C grep -a -i -n 'retorno' "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" >"$work/named.txt"; then
  fail "the registry still names the program: $(head -5 "$work/named.txt")"
fi
echo "installer_end_to_end ($name): $older_version upgraded to $version; files, shortcut, keys and the open command checked; replaced by the same version built again; older refused; uninstalled without a trace"
