# Shared by the side-by-side benchmarks (sourced; needs $work, a scratch folder).

# Runs a command under /usr/bin/time -v; prints "wall-seconds cpu-seconds kilobytes". On a busy
# machine the processor time (user + system) says more than the wall time.
measure() {
    local log="$work/time.log"
    /usr/bin/time -v -o "$log" "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; cat "$log" >&2; exit 1; }
    awk -F': ' '
        /Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i] }
        /User time/ || /System time/ { cpu += $2 }
        /Maximum resident set size/ { kb = $2 }
        END { printf "%.2f %.2f %d\n", s, cpu, kb }' "$log"
}

pages() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }
