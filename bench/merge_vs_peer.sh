#!/bin/bash
# Printing with data to PDF side by side with gLabels: the 3 x 7 address label filled from N
# records (name, street and city as three lines of text, code as the EAN-13; ../shared/peer/
# merge-3x7.glabels for the peer, `make_address_label --merge` for us) and records.csv written by
# ../shared/peer/records.py N. Runs N = 2,000, 10,000 and 100,000 for us and 2,000 and 10,000 for
# the peer (it needs minutes for more); prints wall time, processor time and peak memory of both,
# the ratios, and whether our time grows linearly with N.
#
#   bench/merge_vs_peer.sh [BUILD_DIR] [PEER_FOLDER]   (defaults: build, ../shared/peer)
set -euo pipefail
build=${1:-build}
peer=${2:-$(dirname "$0")/../../shared/peer}
cli=$(find "$build" -name kartello-cli -type f -perm -u+x | head -n 1)
maker=$(find "$build" -name make_address_label -type f -perm -u+x | head -n 1)
[ -n "$cli" ] && [ -n "$maker" ] || { echo "kartello-cli or make_address_label not found under $build" >&2; exit 2; }
command -v glabels-3-batch >/dev/null || { echo "glabels-3-batch is not installed (Debian package glabels)" >&2; exit 2; }
[ -f "$peer/merge-3x7.glabels" ] && [ -f "$peer/records.py" ] || { echo "no peer label in $peer" >&2; exit 2; }
command -v pdfinfo >/dev/null || { echo "pdfinfo is not installed (poppler-utils)" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$maker" --merge "$work/merge.lab" 2>/dev/null
cp "$peer/merge-3x7.glabels" "$work/"

source "$(dirname "$0")/peer_measure.sh"
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1fx", a / b; else print "-" }'; }

printf '%-10s %-7s %10s %10s %10s\n' "records" "who" "wall (s)" "cpu (s)" "peak MB"
declare -A cpu
for n in 2000 10000 100000; do
    python3 "$peer/records.py" $n >"$work/records.csv"
    sheets=$(((n + 20) / 21))
    read -r s c kb < <(measure "$cli" merge "$work/merge.lab" -i "$work/records.csv" -o "$work/ours.pdf")
    [ "$(pages "$work/ours.pdf")" -eq $sheets ] || { echo "ours: $(pages "$work/ours.pdf") pages, not $sheets" >&2; exit 1; }
    cpu[ours$n]=$c
    printf '%-10s %-7s %10s %10s %10s\n' $n ours "$s" "$c" "$(mb $kb)"
    [ $n -le 10000 ] || continue
    # gLabels reads its data file by the name the label gives: records.csv beside the label.
    cp "$work/records.csv" "$work/records-peer.csv"
    read -r ps pc pkb < <(cd "$work" && measure glabels-3-batch -i "$work/records-peer.csv" -o "$work/peer.pdf" "$work/merge-3x7.glabels")
    cpu[peer$n]=$pc
    printf '%-10s %-7s %10s %10s %10s   ratio: wall %s, cpu %s\n' $n gLabels "$ps" "$pc" "$(mb $pkb)" "$(ratio "$ps" "$s")" "$(ratio "$pc" "$c")"
done
printf 'ours, 100,000 records against 10,000: %s of the processor time (linear: 10x)\n' "$(ratio "${cpu[ours100000]}" "${cpu[ours10000]}")"
