#!/bin/sh
# Runs a command beside a CUPS scheduler of its own, in a temporary folder, so that a test
# prints through the system's real print path without using or changing the machine's
# printers. The scheduler listens on a socket in that folder only, and has two queues:
#   $VEDIVIR_TEST_QUEUE  writes every job as a PDF file into $VEDIVIR_TEST_PDF_DIR
#   $VEDIVIR_TEST_OTHER  the default destination, which throws its jobs away
# As root the PDF queue is a cups-pdf printer (its settings file, /etc/cups/cups-pdf-QUEUE.conf,
# is the one place outside the folder that is written, and it is removed afterwards); without
# root, which cups-pdf needs, the queue writes the job's PDF to a file itself.
# Exit 77 (skipped) only when no scheduler can be started at all.
#   tests/vedivir/with_cupsd.sh COMMAND [ARGUMENT...]
set -eu
PATH="$PATH:/usr/sbin:/sbin"
export PATH

skip() {
    echo "SKIPPED: $*" >&2
    exit 77
}

command -v cupsd >/dev/null || skip "no cupsd here (Debian package cups-daemon)"
command -v lpadmin >/dev/null || skip "no lpadmin here (Debian package cups-client)"

# As root the filters run as the user lp, who must reach the folder: it goes under /tmp.
if [ "$(id -u)" -eq 0 ]; then
    root=$(mktemp -d /tmp/vedivir-cups.XXXXXX)
else
    root=$(mktemp -d "${TMPDIR:-/tmp}/vedivir-cups.XXXXXX")
fi
# cups-pdf needs root, and its settings file goes where it looks for it.
cups_pdf=no
if [ "$(id -u)" -eq 0 ] && [ -x /usr/lib/cups/backend/cups-pdf ] && [ -w /etc/cups ]; then
    cups_pdf=yes
fi
queue="vedivir_pdf_$$"
other="vedivir_other_$$"
pdfconf="/etc/cups/cups-pdf-$queue.conf"
cupsd_pid=""
cleanup() {
    if [ -n "$cupsd_pid" ]; then
        kill "$cupsd_pid" 2>/dev/null || true
        wait "$cupsd_pid" 2>/dev/null || true
    fi
    if [ "$cups_pdf" = yes ]; then rm -f "$pdfconf"; fi
    rm -rf "$root"
}
trap cleanup EXIT
trap 'exit 143' INT TERM

# The filters run as the scheduler's own user (lp when it runs as root): they must reach the
# folder, the spool and the temporary files.
chmod 755 "$root"
mkdir -p "$root/etc/ppd" "$root/spool" "$root/tmp" "$root/cache" "$root/state" "$root/log" \
    "$root/out"
chmod 1777 "$root/tmp" "$root/out"

if [ "$(id -u)" -eq 0 ]; then
    group=root
else
    group=$(id -gn)
fi
# Without root (or without cups-pdf) the PDF queue's backend is a script of this folder that
# keeps each job's document as it came.
serverbin=/usr/lib/cups
if [ "$cups_pdf" = no ]; then
    serverbin=$root/bin
    mkdir -p "$serverbin/backend"
    for part in filter daemon monitor notifier cgi-bin driver; do
        ln -s "/usr/lib/cups/$part" "$serverbin/$part"
    done
    cat >"$serverbin/backend/vedivir-out" <<EOF
#!/bin/sh
[ \$# -eq 0 ] && { echo 'direct vedivir-out "Unknown" "PDF files in a folder"'; exit 0; }
cat "\${6:--}" >"$root/out/job-\$1.part" && mv "$root/out/job-\$1.part" "$root/out/job-\$1.pdf"
EOF
    chmod 755 "$serverbin/backend/vedivir-out"
fi
cat >"$root/etc/cups-files.conf" <<EOF
ServerRoot $root/etc
RequestRoot $root/spool
TempDir $root/tmp
CacheDir $root/cache
StateDir $root/state
AccessLog $root/log/access_log
ErrorLog $root/log/error_log
PageLog $root/log/page_log
Printcap $root/printcap
SystemGroup $group
FileDevice Yes
ServerBin $serverbin
EOF
cat >"$root/etc/cupsd.conf" <<EOF
Listen $root/cups.sock
LogLevel info
WebInterface No
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF

CUPS_SERVER="$root/cups.sock"
export CUPS_SERVER
cupsd -f -c "$root/etc/cupsd.conf" -s "$root/etc/cups-files.conf" >"$root/log/cupsd.out" 2>&1 &
cupsd_pid=$!
started=no
for _ in $(seq 100); do
    if ! kill -0 "$cupsd_pid" 2>/dev/null; then break; fi
    if lpstat -r 2>/dev/null | grep -q "is running"; then
        started=yes
        break
    fi
    sleep 0.1
done
if [ "$started" != yes ]; then
    cat "$root/log/cupsd.out" "$root/log/error_log" 2>/dev/null | tail -20 >&2 || true
    skip "cupsd did not start in $root"
fi

# Both queues and what they print with are part of the set-up: a failure here fails the test.
admin() {
    lpadmin "$@" 2>"$root/log/lpadmin" || {
        cat "$root/log/lpadmin" >&2
        echo "lpadmin $* failed" >&2
        exit 1
    }
}
if [ "$cups_pdf" = yes ]; then
    cat >"$pdfconf" <<EOF
Out $root/out
AnonDirName $root/out
Spool $root/spool/cups-pdf
Log $root/log
GSTmp $root/tmp
Grp root
EOF
    # pdftocairo keeps the text readable on its way through PostScript.
    admin -p "$queue" -E -v "cups-pdf:/$queue" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd \
        -o pdftops-renderer-default=pdftocairo
    echo "printing through cups-pdf into $root/out" >&2
else
    admin -p "$queue" -E -v "vedivir-out:/" -m raw
    echo "printing into $root/out through a backend of its own (cups-pdf needs root)" >&2
fi
admin -p "$other" -E -v file:/dev/null -m raw
admin -d "$other"

# A home of its own, so that no lpoptions file of the user picks another default printer.
mkdir -p "$root/home"
HOME=$root/home
VEDIVIR_TEST_QUEUE=$queue VEDIVIR_TEST_OTHER=$other VEDIVIR_TEST_PDF_DIR=$root/out
export HOME VEDIVIR_TEST_QUEUE VEDIVIR_TEST_OTHER VEDIVIR_TEST_PDF_DIR
status=0
"$@" || status=$?
if [ "$status" -ne 0 ]; then
    echo "--- scheduler log" >&2
    tail -40 "$root/log/error_log" >&2 || true
fi
exit "$status"
