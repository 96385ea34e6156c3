#!/bin/bash
# Barcodes in bulk, side by side with zint: 100,000 EAN-13 and 100,000 Code 128 values written as
# one SVG file per symbol by zint's batch mode and by our engine (bench_barcode_files, in process, the
# code path of `kartello-cli barcode`), plus our encoding and layout in memory. Prints both rates
# and the ratio ours / zint.
#
#   bench/barcode_vs_zint.sh [BUILD_DIR]    (default: build)
set -euo pipefail
build=${1:-build}
bench=$(find "$build" -name bench_barcode_files -type f -perm -u+x | head -n 1)
[ -n "$bench" ] || { echo "bench_barcode_files not found under $build (configure with KARTELLO_BENCH=ON)" >&2; exit 2; }
command -v zint >/dev/null || { echo "zint is not installed" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=100000

# The same values for both: 12-digit EAN-13 data (the check digit is computed) and mixed Code 128.
awk -v n=$count 'BEGIN { for (i = 0; i < n; i++) printf "4006381%05d\n", i }' > "$work/ean13.txt"
awk -v n=$count 'BEGIN { for (i = 0; i < n; i++) printf "KL-%09d-A\n", (i * 7919) % 1000000000 }' > "$work/code128.txt"

# zint: symbols per second for one batch run writing one SVG per line.
zint_rate() {
    local symbology=$1 data=$2 dir="$work/zint-$1"
    mkdir -p "$dir"
    local start end
    start=$(date +%s.%N)
    (cd "$dir" && zint -b "$symbology" --batch -i "$data" --filetype=SVG)
    end=$(date +%s.%N)
    local files
    files=$(find "$dir" -name '*.SVG' -o -name '*.svg' | wc -l)
    [ "$files" -eq "$count" ] || { echo "zint wrote $files files, not $count" >&2; exit 1; }
    awk -v n=$count -v a="$start" -v b="$end" 'BEGIN { printf "%.0f", n / (b - a) }'
    rm -rf "$dir"
}

ours=$(KARTELLO_BARCODE_EAN13="$work/ean13.txt" KARTELLO_BARCODE_CODE128="$work/code128.txt" \
    QT_QPA_PLATFORM=offscreen "$bench" --benchmark_format=json 2>/dev/null)
rate() {
    python3 -c 'import json,sys; d=json.load(sys.stdin); print("%.0f" % next(b["items_per_second"] for b in d["benchmarks"] if b["name"].startswith(sys.argv[1])))' "$1" <<<"$ours"
}

zint_ean=$(zint_rate 13 "$work/ean13.txt")
zint_128=$(zint_rate 20 "$work/code128.txt")
svg_ean=$(rate BM_WriteSvg_EAN13)
svg_128=$(rate BM_WriteSvg_Code128)
mem_ean=$(rate BM_EncodeLayout_EAN13)
mem_128=$(rate BM_EncodeLayout_Code128)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
printf '%-44s %14s %14s %8s\n' "symbols per second ($count values)" "ours" "zint" "ratio"
printf '%-44s %14s %14s %8s\n' "EAN-13, one SVG file per symbol" "$svg_ean" "$zint_ean" "$(ratio "$svg_ean" "$zint_ean")"
printf '%-44s %14s %14s %8s\n' "Code 128, one SVG file per symbol" "$svg_128" "$zint_128" "$(ratio "$svg_128" "$zint_128")"
printf '%-44s %14s\n' "EAN-13, encoding and layout in memory" "$mem_ean"
printf '%-44s %14s\n' "Code 128, encoding and layout in memory" "$mem_128"
