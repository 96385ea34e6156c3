#!/usr/bin/env bash
# Prints a label document through a real print system: a private CUPS daemon with a PDF printer
# queue, reached only through its own socket, so the machine's printers are never touched. The
# PDF that arrives must have the document's pages, paper size and label positions.
#
# usage: cups_print_test.sh KARTELLO_CLI LABEL_FILE [PRINTER_TESTS]
# PRINTER_TESTS, when given, is the test program whose RealPrinter tests run against the queue.
# Exits 77 (skipped) when not root: the daemon and the PDF back end need it.
set -u
cli=$1
label=$2
printer_tests=${3:-}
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
# KEEP_PDF=FILE keeps a copy of the PDF that arrived, to look at.
cleanup() {
    [ -n "${KEEP_PDF:-}" ] && cp "$dir"/out/*.pdf "$KEEP_PDF" 2>/dev/null
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -f "$queue_conf"
    rm -rf "$dir"
}
trap cleanup EXIT
trap "exit 1" INT TERM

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
running() { lpstat -r 2>/dev/null | grep -q "^scheduler is running"; }
for _ in $(seq 100); do
    running && break
    sleep 0.1
done
running || fail "the print system did not start"

ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -n 1)
lpadmin -p "$queue" -v "cups-pdf:/$queue" -P "$ppd" -E || fail "lpadmin could not add the queue"
lpadmin -d "$queue" || fail "lpadmin could not make the queue the default"

export HOME="$dir/home"
# Without -o or --printer the job goes to the default printer.
"$cli" print "$label" --sheets 2 || fail "printing to the default printer failed"

# The job leaves the queue once the back end has written the file.
pdf=""
for _ in $(seq 300); do
    pdf=$(ls "$dir"/out/*.pdf 2>/dev/null | head -n 1)
    [ -n "$pdf" ] && [ -z "$(lpstat -o "$queue" 2>/dev/null)" ] && break
    sleep 0.1
done
[ -n "$pdf" ] || fail "no PDF arrived"
info=$(pdfinfo "$pdf") || fail "the PDF does not read"
pages=$(sed -n 's/^Pages: *//p' <<<"$info")
size=$(sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p' <<<"$info")
[ "$pages" = 2 ] || fail "expected 2 pages, got '$pages'"
# A4 in points (595.3 x 841.9), within 0.2 mm.
awk -v s="$size" 'BEGIN { split(s, a, " "); exit !(a[1] > 594.7 && a[1] < 595.9 && a[2] > 841.3 && a[2] < 842.5) }' ||
    fail "expected an A4 page, got '$size' pt"

# Where the ink of a cell starts, as "left top" in pixels at 254 dpi (10 pixels per millimetre),
# measured from the cell's corner: cell column c, row r of the 3 x 7 sheet of 63.5 x 38.1 mm labels
# with margins 7.25 and 15.15 mm and 2.5 mm gaps across.
ink_start() { # file page column row
    local pgm="$dir/page-$(basename "$1")-$2.pgm"
    [ -f "$pgm" ] || pdftoppm -r 254 -gray -f "$2" -l "$2" -singlefile "$1" "${pgm%.pgm}" 2>/dev/null
    pamcut -left $((72 + 660 * $3)) -top $((151 + 381 * $4)) -width 635 -height 381 "$pgm" |
        pnmcrop -white -verbose 2>&1 >/dev/null | awk '
            /entirely/ { exit 1 }
            /from the left/ { left = $3 }
            /from the top/ { top = $3 }
            END { printf "%d %d\n", left, top }'
}
"$cli" print "$label" -o "$dir/direct.pdf" --designs 1 --sheets 2 || fail "printing to a file failed"
rm -f "$dir"/out/*.pdf
"$cli" print "$label" --printer "$queue" --designs 1 --sheets 2 || fail "printing the first design failed"
pdf=""
for _ in $(seq 300); do
    pdf=$(ls "$dir"/out/*.pdf 2>/dev/null | head -n 1)
    [ -n "$pdf" ] && [ -z "$(lpstat -o "$queue" 2>/dev/null)" ] && break
    sleep 0.1
done
[ -n "$pdf" ] || fail "no PDF arrived for the first design"
# Every label of the one design starts its ink at the same place in its cell, on both pages, and
# where the file output puts it: within 2 pixels (0.2 mm).
reference=$(ink_start "$dir/direct.pdf" 1 0 0) || fail "the file output has an empty first cell"
for cell in "1 0 0" "1 1 0" "1 2 0" "1 0 1" "1 2 6" "2 0 0" "2 1 3"; do
    set -- $cell
    got=$(ink_start "$pdf" "$1" "$2" "$3") || fail "page $1 cell ($2, $3) is empty"
    expected=$(ink_start "$dir/direct.pdf" "$1" "$2" "$3")
    awk -v a="$got" -v b="$reference" -v c="$expected" 'BEGIN {
        split(a, g, " "); split(b, r, " "); split(c, e, " ")
        d = 0; for (i = 1; i <= 2; i++) { if (g[i] - r[i] > d || r[i] - g[i] > d) d = g[i] > r[i] ? g[i] - r[i] : r[i] - g[i]
                                          if (g[i] - e[i] > d || e[i] - g[i] > d) d = g[i] > e[i] ? g[i] - e[i] : e[i] - g[i] }
        exit d > 2 }' || fail "page $1 cell ($2, $3): ink starts at $got px, expected $reference (file output: $expected)"
done
# A queue that does not exist is an error that names it, and no job is made.
if message=$("$cli" print "$label" --printer no-such-queue 2>&1); then fail "printing to a missing queue succeeded"; fi
grep -q "no-such-queue" <<<"$message" || fail "the error does not name the queue: $message"
[ -z "$(lpstat -W all -o 2>/dev/null | grep -v "^$queue-[12] ")" ] || fail "unexpected jobs: $(lpstat -W all -o)"
if [ -n "$printer_tests" ]; then
    KARTELLO_TEST_QUEUE="$queue" QT_QPA_PLATFORM=offscreen "$printer_tests" --gtest_filter='RealPrinter.*' ||
        fail "the printer tests failed"
fi
echo "PASS: A4 pages through the print system, labels within 0.2 mm of their places"
