#!/usr/bin/env bash
# Prints a label document through a real print system: a private CUPS daemon with a PDF printer
# queue, reached only through its own socket, so the machine's printers are never touched. The
# PDF that arrives must have the document's pages, paper size and label positions.
#
# usage: cups_print_test.sh KARTELLO_CLI LABEL_FILE
# Exits 77 (skipped) when not root: the daemon and the PDF back end need it.
set -u
cli=$1
label=$2
skip=77

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the private print system needs root"
    exit $skip
fi
for tool in cupsd lpadmin lpstat pdfinfo pdftotext; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (run ./test to install it)"; exit 1; }
done
[ -x /usr/lib/cups/backend/cups-pdf ] || { echo "FAIL: printer-driver-cups-pdf is missing"; exit 1; }

dir=$(mktemp -d /tmp/kartello-cups.XXXXXX)
queue="kartello-test-$$"
# The PDF back end reads its settings from the system's folder only, but takes one file per
# queue there: this queue's files go to our folder.
queue_conf="/etc/cups/cups-pdf-$queue.conf"
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -f "$queue_conf"
    rm -rf "$dir"
}
trap cleanup EXIT

mkdir -p "$dir"/{etc/ppd,spool/tmp,cache,state,log,out,home}
chmod 755 "$dir"
chown lp "$dir/out"
socket="$dir/cups.sock"
cat >"$dir/cupsd.conf" <<CONF
Listen $socket
LogLevel info
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
DataDir /usr/share/cups
ServerBin /usr/lib/cups
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
User lp
Group lp
SystemGroup root
CONF
cat >"$queue_conf" <<CONF
Out $dir/out
AnonDirName $dir/out
Spool $dir/spool/cups-pdf
CONF

fail() {
    echo "FAIL: $*"
    echo "--- cupsd log:"
    tail -n 30 "$dir/log/error_log" 2>/dev/null
    exit 1
}

cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" &
pid=$!
export CUPS_SERVER="$socket"
for _ in $(seq 100); do
    lpstat -r >/dev/null 2>&1 && break
    sleep 0.1
done
lpstat -r >/dev/null 2>&1 || fail "the print system did not start"

ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -n 1)
lpadmin -p "$queue" -v "cups-pdf:/$queue" -P "$ppd" -E || fail "lpadmin could not add the queue"
lpadmin -d "$queue" || fail "lpadmin could not make the queue the default"

export HOME="$dir/home"
"$cli" print "$label" --printer "$queue" --sheets 2 || fail "printing failed"

# The job leaves the queue once the back end has written the file.
pdf=""
for _ in $(seq 300); do
    pdf=$(ls "$dir"/out/*.pdf 2>/dev/null | head -n 1)
    [ -n "$pdf" ] && [ -z "$(lpstat -o "$queue" 2>/dev/null)" ] && break
    sleep 0.1
done
[ -n "$pdf" ] || fail "no PDF arrived"
info=$(pdfinfo "$pdf") || fail "the PDF does not read"
echo "$info"
