# A Wine prefix and an X display of the project's own, ended with the script that started them.

started=()
scratch=()

end_started() {
    if [ -n "${own_prefix:-}" ]; then
        wineserver --kill 2>/dev/null || true
        wineserver --wait 2>/dev/null || true
    fi
    if [ ${#started[@]} -gt 0 ]; then
        kill "${started[@]}" 2>/dev/null || true
        wait "${started[@]}" 2>/dev/null || true
    fi
    rm -rf "${scratch[@]}"
}
trap end_started EXIT
trap 'exit 130' INT TERM

# use_prefix FOLDER: points Wine at that prefix and makes it if need be.
use_prefix() {
    export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe="
    own_prefix=yes
    [ -e "$WINEPREFIX/ready" ] && return

    mkdir -p "$WINEPREFIX"
    DISPLAY= wine wineboot --init >/dev/null 2>&1 || fail "Wine could not make a prefix in $WINEPREFIX"
    # Without these, caption buttons show as letters and dialogs fall back to a wider font.
    cp /usr/share/wine/fonts/{marlett,tahoma*}.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    # A crash ends the process; it does not wait behind a dialog.
    DISPLAY= wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    wineserver --kill || true
    wineserver --wait
    touch "$WINEPREFIX/ready"
}

# Starts an invisible display with a window manager, without which windows get no frame and no focus.
start_display() {
    local number
    read -r number < <(exec Xvfb -displayfd 1 -screen 0 1280x960x24 -dpi 96 -nolisten tcp -noreset 2>/dev/null) ||
        fail "Xvfb did not start"
    started+=($!)
    export DISPLAY=:$number

    read -r _ < <(exec openbox --sm-disable --startup "echo ready" 2>/dev/null) || fail "openbox did not start"
    started+=($!)
}
