#!/bin/sh
# Makes the pictures of the user manual (doc/manual/LANGUAGE/images/*.png) with the program
# itself: builds kartello-manual-shots, which drives the designer's windows and dialogs and grabs
# them, and runs it under a virtual X server once per language. Run it after a change that shows
# in the pictures, look at them, and commit them. Needs xvfb-run and the build folder of ./run.
set -eu
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
ninja -C "$build" kartello-manual-shots
for language in deu eng; do
    out=doc/manual/$language/images
    mkdir -p "$out"
    rm -f "$out"/*.png
    xvfb-run -a -s "-screen 0 1400x1000x24" "$build/bin/kartello-manual-shots" --language "$language" --out "$out"
done
