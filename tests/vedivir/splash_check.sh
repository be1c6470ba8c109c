#!/bin/sh
# The two splash windows on a real X server, opened from the main menu with the keyboard:
# the timed one closes by itself 5 to 6 seconds after it was asked for, although it is
# moved, resized, clicked and typed into meanwhile, and reopens where it was left; the
# mouse one stays open while the pointer moves anywhere outside its region and closes once
# the pointer enters it, and closed maximised it reopens maximised. Both leave their
# sections in the INI file. Run by hand:
#   Xvfb :99 -screen 0 1280x1024x24 &  openbox &
#   DISPLAY=:99 tests/vedivir/splash_check.sh build/VEDIVIR/vedivir [shot-prefix]
# Needs xdotool, wmctrl, xwininfo, xprop, bc and ImageMagick's import.
set -eu
. "$(dirname "$0")/x_check.sh"
shots=${2:-/tmp/splash_}

now() { date +%s.%N; }
between() { [ "$(echo "$1 >= $2 && $1 <= $3" | bc)" -eq 1 ]; }  # low <= value <= high

# The windows titled like the menu, visible now.
titled() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null || true; }

# The splash: the visible window of that title that is not the menu.
splash() { titled | grep -vx "$menu" | head -1; }

wait_splash() {  # waits up to 5 s for the splash to show; sets $win
    for _ in $(seq 100); do
        win=$(splash) && [ -n "$win" ] && return 0
        sleep 0.05
    done
    return 1
}

is_open() { xwininfo -id "$win" 2>/dev/null | grep -q IsViewable; }

keys() { sed -n "/^\[$1\]/,/^\[/p" "$ini" | grep = | cut -d= -f1 | tr '\n' ' '; }

# Opens the Demo menu's item `downs` steps below its first one.
choose() {
    xdotool windowactivate --sync "$menu"
    xdotool key alt+d
    sleep 0.3
    for _ in $(seq "$1"); do xdotool key Down; done
    xdotool key Return
}

"$program" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
for _ in $(seq 50); do menu=$(titled | head -1) && [ -n "$menu" ] && break; sleep 0.1; done
sleep 0.5

# 1. The timed splash, handled roughly while it runs.
choose 5
asked=$(now)
check "timed splash opens" wait_splash
shown=$(now)
import -window root "${shots}time.png"
xdotool windowmove "$win" 120 90
sleep 0.3
xdotool windowsize "$win" 700 400
sleep 0.3
set -- $(geometry "$win")
moved="$1 $2"
xdotool mousemove $(($1 + 40)) $(($2 + 40)) click 1
xdotool key --window "$win" a b Return Escape
while is_open; do sleep 0.02; done
closed=$(now)
after_ask=$(echo "$closed - $asked" | bc)
after_show=$(echo "$closed - $shown" | bc)
echo "timed splash: closed $after_ask s after it was asked for, $after_show s after it showed"
check "closes 5 to 6 seconds after it was asked for" between "$after_ask" 5.0 6.0
check "section SplashTime with its five keys in order" \
    [ "$(keys SplashTime)" = "Maximize XPosit YPosit Width Height " ]
check "the menu is still open" kill -0 "$pid"

choose 5
check "timed splash opens again" wait_splash
set -- $(geometry "$win")
echo "moved to $moved, reopened at $1 $2"
# A dialog unit is wider than a pixel, so the position may come back a pixel off.
set -- $1 $2 $moved
check "reopens where it was left (x)" within "$1" "$3" 1
check "reopens where it was left (y)" within "$2" "$4" 1
while is_open; do sleep 0.05; done

# 2. The mouse splash: the pointer everywhere but its region, then into it.
xdotool mousemove 5 5
choose 6
check "mouse splash opens" wait_splash
sleep 0.3
import -window root "${shots}mouse.png"
set -- $(geometry "$win")
wx=$1 wy=$2 ww=$3 wh=$4
# Dialog units from the client size: 383 x 207 units. The region is 98,105 187 x 75.
px() { echo "$wx + $1 * $ww / 383" | bc; }
py() { echo "$wy + $1 * $wh / 207" | bc; }
for p in "5 5" "190 50" "96 103" "287 140" "190 183" "378 202" "60 140" "320 110" "95 178"; do
    set -- $p
    xdotool mousemove "$(px "$1")" "$(py "$2")"
    sleep 0.3
    check "open with the pointer at $1,$2 outside the region" is_open
done
xdotool mousemove "$(px 190)" "$(py 140)"
entered=$(now)
while is_open; do
    [ "$(echo "$(now) - $entered > 2" | bc)" -eq 1 ] && break
    sleep 0.02
done
check "closes once the pointer enters the region" sh -c "! xwininfo -id $win 2>/dev/null | grep -q IsViewable"
echo "mouse splash: closed $(echo "$(now) - $entered" | bc) s after the pointer entered"
check "section SplashMouse with its five keys in order" \
    [ "$(keys SplashMouse)" = "Maximize XPosit YPosit Width Height " ]

# 3. Closed maximised, the mouse splash reopens maximised, its region where it was.
xdotool mousemove 5 5
choose 6
check "mouse splash opens to be maximised" wait_splash
wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
sleep 0.7
wmctrl -i -c "$win"
sleep 0.7
check "closed by the window system while maximised: Maximize=Yes" [ "$(key SplashMouse Maximize)" = Yes ]
choose 6
check "mouse splash opens again" wait_splash
sleep 0.7
check "reopens maximised" sh -c "xprop -id $win _NET_WM_STATE | grep -q MAXIMIZED_HORZ"
set -- $(geometry "$win")
wx=$1 wy=$2
# Maximised, the window keeps its controls where its definition puts them.
xdotool mousemove $((wx + 300 * ww / 383)) $((wy + 60 * wh / 207))
sleep 0.3
check "maximised, open with the pointer outside the region" is_open
xdotool mousemove "$(px 190)" "$(py 140)"
sleep 0.3
check "maximised, closes once the pointer enters the region" sh -c "! xwininfo -id $win 2>/dev/null | grep -q IsViewable"

xdotool windowactivate --sync "$menu"
xdotool key alt+d
sleep 0.3
xdotool key Up Return  # E&xit
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
cat "$ini"
rm -rf "$home"
[ "$failures" -eq 0 ]
