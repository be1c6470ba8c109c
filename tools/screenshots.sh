#!/usr/bin/env bash
# Takes the README's screenshots: every window of the program on Monday 12 February 1996,
# on a private X server with a window manager, written small into docs/screenshots/.
# Usage: tools/screenshots.sh [OUT_DIR]   (default docs/screenshots)
# Needs a built tree (build/, or BUILD_DIR), and xvfb, openbox, faketime, imagemagick and
# x11-xserver-utils (xrdb), all in debian-packages.txt:
#   apt-get install -y xvfb openbox faketime imagemagick x11-xserver-utils
# Settings: DISPLAY_NUMBER (default 99), SCREEN (default 1280x1024), DPI (default 96: the
# screen's and the desktop's Xft.dpi, from which Qt takes its scale), QT_SCALE_FACTOR, and
# PAGES=1 for a picture of every page of a tab sheet.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$top/docs/screenshots}")
build=${BUILD_DIR:-$top/build}
display=:${DISPLAY_NUMBER:-99}
shots=$build/tools/readme_shots
[ -x "$shots" ] || { echo "build the tree first: $shots is missing" >&2; exit 1; }

pids=()
work=$(mktemp -d)
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 "${SCREEN:-1280x1024}x24" -dpi "${DPI:-96}" -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
echo "Xft.dpi: ${DPI:-96}" | DISPLAY=$display xrdb -nocpp -merge
DISPLAY=$display openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

# A fixed date and a fresh placement file, so every run draws the same windows; the
# monotonic clock stays real, which Qt's timers need.
mkdir -p "$work/config" "$out"
args=("$work/shots")
[ "${PAGES:-0}" = 1 ] && args+=(--pages)
(cd "$work" && DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" TZ=UTC \
    FAKETIME_DONT_FAKE_MONOTONIC=1 faketime '1996-02-12 09:30:00' "$shots" "${args[@]}" 2>&1 >/dev/null | grep '^scale' >&2)

# Palette PNGs: a window's few colours keep their look at a fraction of the size.
for shot in "$work"/shots/*.png; do
    convert "$shot" -strip -colors 96 "PNG8:$out/$(basename "$shot")"
    echo "$out/$(basename "$shot")"
done
