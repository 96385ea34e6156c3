#!/bin/bash
# Printing to PDF side by side with gLabels: the A4 sheet of 3 x 7 address labels (three lines of
# text and an EAN-13, ../shared/peer/fixed-3x7.glabels for the peer, the same label written by
# make_address_label for us) printed as 477 sheets (10,017 labels) by `kartello-cli print` and by
# `glabels-3-batch -s 477`. Prints wall time and peak memory of both, the ratios, and our time at a
# third of the sheets to show that time grows linearly with the sheets.
#
#   bench/print_vs_peer.sh [BUILD_DIR] [PEER_LABEL]   (defaults: build, ../shared/peer/fixed-3x7.glabels)
set -euo pipefail
build=${1:-build}
peer_label=${2:-$(dirname "$0")/../../shared/peer/fixed-3x7.glabels}
sheets=477
cli=$(find "$build" -name kartello-cli -type f -perm -u+x | head -n 1)
maker=$(find "$build" -name make_address_label -type f -perm -u+x | head -n 1)
[ -n "$cli" ] && [ -n "$maker" ] || { echo "kartello-cli or make_address_label not found under $build" >&2; exit 2; }
command -v glabels-3-batch >/dev/null || { echo "glabels-3-batch is not installed (Debian package glabels)" >&2; exit 2; }
[ -f "$peer_label" ] || { echo "peer label $peer_label not found" >&2; exit 2; }
command -v pdfinfo >/dev/null || { echo "pdfinfo is not installed (poppler-utils)" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$maker" "$work/address.lab" 2>/dev/null

source "$(dirname "$0")/peer_measure.sh"

read -r ours_third_s ours_third_cpu ours_third_kb < <(measure "$cli" print "$work/address.lab" --sheets $((sheets / 3)) -o "$work/ours-third.pdf")
read -r ours_s ours_cpu ours_kb < <(measure "$cli" print "$work/address.lab" --sheets $sheets -o "$work/ours.pdf")
read -r peer_s peer_cpu peer_kb < <(measure glabels-3-batch -s $sheets -o "$work/peer.pdf" "$peer_label")
for f in ours.pdf peer.pdf; do
    [ "$(pages "$work/$f")" -eq $sheets ] || { echo "$f has $(pages "$work/$f") pages, not $sheets" >&2; exit 1; }
done

printf '%-36s %12s %12s %10s\n' "$sheets sheets, $((sheets * 21)) labels to PDF" "ours" "gLabels" "ratio"
printf '%-36s %12s %12s %9sx\n' "wall time (s)" "$ours_s" "$peer_s" "$(awk -v a="$peer_s" -v b="$ours_s" 'BEGIN { printf "%.1f", a / b }')"
printf '%-36s %12s %12s %9sx\n' "processor time (s)" "$ours_cpu" "$peer_cpu" "$(awk -v a="$peer_cpu" -v b="$ours_cpu" 'BEGIN { printf "%.1f", a / b }')"
printf '%-36s %12s %12s %9sx\n' "peak memory (MB)" "$(awk -v k="$ours_kb" 'BEGIN { printf "%.1f", k / 1024 }')" \
    "$(awk -v k="$peer_kb" 'BEGIN { printf "%.1f", k / 1024 }')" "$(awk -v a="$peer_kb" -v b="$ours_kb" 'BEGIN { printf "%.1f", a / b }')"
printf '%-36s %12s\n' "ours, $((sheets / 3)) sheets: processor (s)" "$ours_third_cpu"
printf '%-36s %12s\n' "ours, processor time per sheet" \
    "$(awk -v a="$ours_third_cpu" -v b="$ours_cpu" -v n=$sheets 'BEGIN { printf "%.2f ms at %d, %.2f ms at %d", a * 1000 / int(n / 3), int(n / 3), b * 1000 / n, n }')"
