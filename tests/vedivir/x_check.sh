# What the checks on a real X server share, sourced by each with the program as $1: a
# private settings folder, the menu's title, the check counter and the readings of a window
# and of the INI file.
program=$(realpath "$1")
title="VOK Tools For Windows Demo"
home=$(mktemp -d)
export HOME="$home" XDG_CONFIG_HOME="$home/.config"
ini="$XDG_CONFIG_HOME/vedivir/VEDIVIR.INI"
failures=0

check() {  # description, then the command that must succeed
    what=$1; shift
    if "$@"; then echo "ok   $what"; else echo "FAIL $what"; failures=$((failures + 1)); fi
}

within() { d=$(( $1 - $2 )); [ "${d#-}" -le "$3" ]; }  # |a - b| <= limit

# Frame-exclusive geometry of a window (default: $win): x y width height.
geometry() { xwininfo -id "${1:-$win}" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width/{w=$NF} /Height/{h=$NF} END{print x, y, w, h}'; }

key() { sed -n "/^\[$1\]/,/^\[/s/^$2=//p" "$ini"; }  # section, key
