#!/usr/bin/env bash
# Shared by ./run and ./test: install what the build needs, then configure and build.
# Sourced, so it sets variables for the caller.

# Installed without recommended packages, so what a tool only recommends but our tests need is
# named here: wmf2svg finds no font without fonts-urw-base35 (whose CFF fonts the glyph outline
# tests also read, for cubic outlines and made-up styles), pdftotext and pdftoppm want
# poppler-data for the standard encodings, and Xvfb's default font is in xfonts-base. The packaging
# test checks the MIME type and the desktop entry with shared-mime-info and desktop-file-utils.
KARTELLO_PACKAGES=(g++ cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-svg-dev qt6-image-formats-plugins libgl-dev
    libjpeg-dev libfreetype-dev libfontconfig-dev libsqlite3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation2 fonts-dejavu-core
    xvfb xauth xfonts-base poppler-utils poppler-data zint zbar-tools libwmf-bin emf2svg fonts-urw-base35
    shared-mime-info desktop-file-utils
    libcups2-dev cups printer-driver-cups-pdf netpbm)

kartello_install_packages() {
    local missing=()
    local p
    for p in "${KARTELLO_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
            echo "Package installation failed." >&2
            return 1
        }
    else
        echo "Missing packages. Please run:" >&2
        echo "  sudo apt-get install ${missing[*]}" >&2
        return 1
    fi
}

# kartello_build DIR BUILD_TYPE [extra cmake args...]; KARTELLO_BUILD_TARGET builds one target only.
kartello_build() {
    local dir=$1 type=$2
    shift 2
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    # ccache caches files built with the precompiled headers only with this sloppiness; paths
    # relative to the checkout let clones in other folders share the cache.
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    export CCACHE_BASEDIR="$KARTELLO_ROOT" CCACHE_NOHASHDIR=1
    if [ ! -f "$dir/build.ninja" ]; then
        echo "Configuring $(basename "$dir") ($type)..."
        cmake -S "$KARTELLO_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${launcher[@]}" "$@" >/dev/null || return 1
    fi
    cmake --build "$dir" ${KARTELLO_BUILD_TARGET:+--target "$KARTELLO_BUILD_TARGET"} -- -k 0 || return 1
}
