#!/bin/sh
# The main menu on a real X server: opens centred at its size, reopens where it was moved
# and sized, reopens maximised, keeps its normal placement through ten rounds of maximise,
# Exit, start, Exit, and leaves section "Main" with its five keys. Run by hand:
#   Xvfb :99 -screen 0 1280x1024x24 &  openbox &   (any window manager that maximises)
#   DISPLAY=:99 tests/vedivir/xvfb_check.sh build-prog/VEDIVIR/vedivir [screenshot.png]
# Needs xdotool, wmctrl, xprop and ImageMagick's import.
set -eu
. "$(dirname "$0")/x_check.sh"
shot=${2:-/tmp/main_menu.png}

start() {
    "$program" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 50); do
        win=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1) && [ -n "$win" ] && break
        sleep 0.1
    done
    sleep 0.5
}

gone() {
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
    return 1
}

close_menu() { wmctrl -c "$title"; gone; }

exit_by_menu() {  # Demo > Exit, from the keyboard
    xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
    xdotool key --window "$win" alt+d
    sleep 0.3
    xdotool key x
    gone
}

placement() { echo "$(key Main XPosit) $(key Main YPosit) $(key Main Width) $(key Main Height)"; }

# 1. First run: defined size, centred, not maximised.
start
set -- $(geometry)
echo "first run at $*"
screen_w=$(xwininfo -root | awk '/Width/{print $NF}')
screen_h=$(xwininfo -root | awk '/Height/{print $NF}')
check "centred horizontally" within $(($1 + $3 / 2)) $((screen_w / 2)) 2
check "centred vertically (within the title bar)" within $(($2 + $4 / 2)) $((screen_h / 2)) 30
check "closes" close_menu
check "section Main with its five keys in order" \
    [ "$(sed -n '/^\[Main\]/,/^\[/p' "$ini" | grep = | cut -d= -f1 | tr '\n' ' ')" = "Maximize XPosit YPosit Width Height " ]
check "defined width 383" [ "$(key Main Width)" = 383 ]
check "defined height 289" [ "$(key Main Height)" = 289 ]
check "not maximised" [ "$(key Main Maximize)" = No ]

# 2. Moved and resized, closed, reopened where it was left.
start
xdotool windowsize "$win" 760 600
xdotool windowmove "$win" 100 80
sleep 0.5
moved=$(geometry)
echo "moved to $moved"
check "closes after moving" close_menu
saved="$(key Main XPosit) $(key Main YPosit) $(key Main Width) $(key Main Height)"
echo "saved $saved"
start
again=$(geometry)
echo "reopened at $again"
set -- $moved; mx=$1 my=$2 mw=$3 mh=$4
set -- $again
check "same position" [ "$1 $2" = "$mx $my" ]
check "same width (within a pixel of rounding)" within "$3" "$mw" 1
check "same height (within a pixel of rounding)" within "$4" "$mh" 1

# 3. Maximised, closed, reopened maximised over its normal placement.
wmctrl -r "$title" -b add,maximized_vert,maximized_horz
sleep 0.7
check "closes maximised" close_menu
check "Maximize=Yes" [ "$(key Main Maximize)" = Yes ]
check "normal placement kept" [ "$(key Main XPosit) $(key Main YPosit) $(key Main Width) $(key Main Height)" = "$saved" ]
start
sleep 0.5
check "reopens maximised" sh -c "xprop -id $win _NET_WM_STATE | grep -q MAXIMIZED_HORZ"
wmctrl -r "$title" -b remove,maximized_vert,maximized_horz
sleep 0.7
restored=$(geometry)
set -- $restored
check "restores to its normal placement" [ "$1 $2" = "$mx $my" ]

# 4. Ten rounds of maximise, Exit, start (maximised again), Exit: the window manager's late
#    report of the state never makes the maximised size the normal placement.
check "closes restored" close_menu
normal=$(placement)
echo "normal placement $normal"
for round in $(seq 10); do
    start
    wmctrl -r "$title" -b add,maximized_vert,maximized_horz
    sleep 0.7
    exited=no
    exit_by_menu && start && exit_by_menu && exited=yes
    [ "$exited" = yes ] || kill "$pid" 2>/dev/null || true
    check "round $round: Exit ends it twice, Maximize=Yes, normal placement $(placement)" \
        [ "$exited $(key Main Maximize) $(placement)" = "yes Yes $normal" ]
done
start
wmctrl -r "$title" -b remove,maximized_vert,maximized_horz
sleep 0.7
check "restores to the same placement after the rounds" [ "$(geometry)" = "$restored" ]
# Restored by the window manager, it follows the user's moves again.
xdotool windowmove "$win" 140 110
sleep 0.5
set -- $(geometry)
moved="$1 $2"
check "closes after moving restored" close_menu
start
set -- $(geometry)
check "reopens where it was moved after the window manager restored it" [ "$1 $2" = "$moved" ]

# 5. A picture at the defined size, centred, for the eye.
close_menu
rm -f "$ini"
start
import -window root "$shot"
echo "screenshot: $shot"
close_menu
cat "$ini"
rm -rf "$home"
[ "$failures" -eq 0 ]
