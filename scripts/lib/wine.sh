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

# Debian's wine starts this loader when wine32 is installed, and the 64-bit one alone otherwise.
wine32_loader=/usr/lib/wine/wine

# What a prefix's ready mark records: the loaders that made it. The 32-bit loader cannot use a prefix that
# the 64-bit one made alone ("could not load kernel32.dll, status c0000135"), so a prefix is brought up to
# date whenever its mark says otherwise than this.
prefix_loaders() {
    if [ -x "$wine32_loader" ]; then
        echo "made with the 32-bit and the 64-bit loader"
    else
        echo "made with the 64-bit loader"
    fi
}

# Whether this machine can run the 32-bit program: wine32 is installed and the system runs 32-bit code.
runs_32_bit() {
    [ -x "$wine32_loader" ] && "$wine32_loader" --version >/dev/null 2>&1
}

# use_prefix FOLDER: points Wine at that prefix and makes it, or brings it up to date, if need be.
use_prefix() {
    export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe="
    own_prefix=yes
    local loaders
    loaders=$(prefix_loaders)
    [ "$(cat "$WINEPREFIX/ready" 2>/dev/null)" = "$loaders" ] && return

    mkdir -p "$WINEPREFIX"
    if [ -e "$WINEPREFIX/ready" ]; then
        # Made by other loaders: an update lays each one's system files into the prefix and keeps the rest.
        # Wine updates only when the stamp differs from the one that it keeps.
        rm -f "$WINEPREFIX/ready" "$WINEPREFIX/.update-timestamp"
        DISPLAY= wine wineboot --update >/dev/null 2>&1 || fail "Wine could not bring $WINEPREFIX up to date"
    else
        DISPLAY= wine wineboot --init >/dev/null 2>&1 || fail "Wine could not make a prefix in $WINEPREFIX"
    fi
    # Without these, caption buttons show as letters and dialogs fall back to a wider font.
    cp /usr/share/wine/fonts/{marlett,tahoma*}.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    # A crash ends the process; it does not wait behind a dialog.
    DISPLAY= wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    wineserver --kill || true
    wineserver --wait
    echo "$loaders" >"$WINEPREFIX/ready"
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
