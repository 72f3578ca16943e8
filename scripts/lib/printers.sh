# A print server of the project's own, with two PDF printers. It keeps everything in a scratch folder and
# listens only on a socket there, so the machine's own printers neither see it nor are seen. Needs wine.sh.

# Wine reads the printers when it starts, so this comes first. Each job ends up as
# $LUMIVANE_PRINTED/<printer>.pdf; "First" is the default printer, "Second" the other.
start_printers() {
    local PATH=$PATH:/usr/sbin server printer
    server=$(mktemp -d)
    scratch+=("$server")
    # Under root, the filters run as another user.
    chmod 755 "$server"
    mkdir -p "$server"/{bin/backend,ppd,spool/tmp,cache,state,printed}
    ln -s /usr/lib/cups/{daemon,filter} "$server/bin/"

    # The packaged PDF backend would write into the user's home folder. The server runs a backend as itself
    # only if nobody else may.
    install -m 700 /dev/stdin "$server/bin/backend/folder" <<END
#!/bin/sh
ps2pdf -dAutoRotatePages=/None -dAutoFilterColorImages=false -dColorImageFilter=/FlateEncode \
    "\${6:--}" "$server/\$PRINTER.part" && mv "$server/\$PRINTER.part" "$server/printed/\$PRINTER.pdf"
END

    for printer in First Second; do
        install -m 644 /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd "$server/ppd/$printer.ppd"
        printf '%s\n' "<Printer $printer>" "DeviceURI folder:/" "State Idle" "Accepting Yes" "</Printer>"
    done >"$server/printers.conf"
    printf '%s\n' "Listen $server/socket" "Browsing No" "WebInterface No" >"$server/cupsd.conf"
    cat >"$server/cups-files.conf" <<END
ServerRoot $server
ServerBin $server/bin
RequestRoot $server/spool
TempDir $server/spool/tmp
CacheDir $server/cache
StateDir $server/state
Printcap $server/printcap
AccessLog $server/access.log
ErrorLog $server/error.log
PageLog $server/page.log
END

    cupsd -f -c "$server/cupsd.conf" -s "$server/cups-files.conf" </dev/null >>"$server/error.log" 2>&1 &
    started+=($!)
    export CUPS_SERVER=$server/socket CUPS_SERVERROOT=$server LPDEST=First LUMIVANE_PRINTED=$server/printed
    until lpstat -v First >/dev/null 2>&1; do
        kill -0 $! 2>/dev/null || fail "cupsd did not start: $(cat "$server/error.log")"
        sleep 0.1
    done
}
