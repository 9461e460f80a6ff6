# Sourced by the Windows scripts: a private wine prefix in the build folder, its persistent
# server, and the commands to run Windows programs. Usage: source tools/wine-env.sh ROOT
# where ROOT is the folder the prefix lives in. Every program of one prefix runs under one
# locale (LC_ALL), since wine shares the regional settings through the prefix's registry.
wine_root=$(realpath -m "$1")
mkdir -p "$wine_root/tmp"
export WINEPREFIX="$wine_root/prefix"
export WINEARCH=win64
export WINEDEBUG=-all
# winemenubuilder would copy the prefix's Start-menu shortcuts into the host's own menus.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
# wine's server keeps its socket under TMPDIR: keep it with the prefix.
export TMPDIR="$wine_root/tmp"
wine_locale="${RETORNO_WINE_LOCALE:-pt_BR.UTF-8}"

# wine turns Windows file names into Unix ones in the locale's character set: without a
# UTF-8 C library locale of that name a name such as "Ωmega.ret" cannot be created. The locale
# is compiled into the prefix's folder, leaving the system's own locales alone.
wine_locpath="$wine_root/locale"
if [ ! -d "$wine_locpath/$wine_locale" ]; then
  mkdir -p "$wine_locpath"
  localedef -i "${wine_locale%%.*}" -f UTF-8 "$wine_locpath/$wine_locale" 2>/dev/null ||
    echo "warning: no C library locale $wine_locale; names outside ASCII will fail under wine" >&2
fi

# The commands, as scripts so that CTest can use them too. The locale is given to wine alone.
cat >"$wine_root/wine" <<WRAPPER
#!/bin/sh
LOCPATH="$wine_locpath" LC_ALL=$wine_locale exec /usr/lib/wine/wine64 "\$@"
WRAPPER
# The 32-bit loader runs a 32-bit program in the same (64-bit) prefix. Started through wine64
# it would be handed on to a new process, so that its process id is not the one started.
cat >"$wine_root/wine32" <<WRAPPER
#!/bin/sh
LOCPATH="$wine_locpath" LC_ALL=$wine_locale exec /usr/lib/wine/wine "\$@"
WRAPPER
cat >"$wine_root/wineserver" <<WRAPPER
#!/bin/sh
LOCPATH="$wine_locpath" LC_ALL=$wine_locale exec /usr/lib/wine/wineserver64 "\$@"
WRAPPER
chmod +x "$wine_root/wine" "$wine_root/wine32" "$wine_root/wineserver"
WINE="$wine_root/wine"
WINE32="$wine_root/wine32"
WINESERVER="$wine_root/wineserver"

# Creates the prefix on first use and starts a server that outlives each program, so that a
# program starts in a fraction of a second instead of three. Without a window manager wine
# waits two seconds whenever a window closes unless its windows are unmanaged.
wine_start() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$WINE" wineboot -i >/dev/null 2>&1
    "$WINESERVER" -w
  fi
  # A server left running for the prefix (an earlier run's, or one started by hand) makes a
  # second one refuse to start: that one serves as well.
  if ! "$WINESERVER" -p; then
    if compgen -G "$TMPDIR/wine-*/server-*/socket" >/dev/null; then
      echo "wine_start: a wine server already runs for $WINEPREFIX; using it" >&2
    else
      echo "wine_start: the wine server for $WINEPREFIX did not start" >&2
      return 1
    fi
  fi
  "$WINE" wineboot >/dev/null 2>&1
  "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
}

wine_stop() {
  "$WINESERVER" -k 2>/dev/null || true
}

# A private X display for the window tests and benchmark: Xvfb on a free display number, in
# DISPLAY. Start it before wine_start, so that wine's desktop process uses it too.
xvfb_start() {
  rm -f "$wine_root/xvfb.display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$wine_root/xvfb.display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$wine_root/xvfb.display" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(cat "$wine_root/xvfb.display")"
}

xvfb_stop() {
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
  fi
}

# Prints "yes" when this host runs wine's 32-bit loader, else why not: a kernel built without
# 32-bit support refuses the loader itself.
wine32_runs() {
  local why
  if why=$("$WINE32" --version 2>&1); then
    echo yes
  else
    echo "${why:-the 32-bit loader failed}" | tail -n 1
  fi
}
