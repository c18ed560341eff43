#!/usr/bin/env bash
# Starts the real linefinder on a virtual X display and drives it with the
# mouse and keyboard: types a threshold, clicks Button1, Button2 and Reset,
# and checks the screen's pixels of page and panel after each step; then
# starts it where there is no testing.bmp and finds the failure box. Each
# run ends by closing the window, after which the program must exit with 0.
# Each step waits for what it acts on: a window until it is mapped, a
# screen until it shows what the step expects (or a deadline passes).
# Usage: end_to_end.sh LINEFINDER PAGE_WRITER CLOSE_WINDOW WAIT_FOR_WINDOW SCREENSHOT_DIR
set -euo pipefail
linefinder=$(realpath "$1") page_writer=$(realpath "$2") close_window=$(realpath "$3")
wait_for_window=$(realpath "$4") shots=$5
mkdir -p "$shots"
work=$(mktemp -d)
xvfb_pid= app_pid=

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# The display must not reach any other X server, nor ask for a Qt platform.
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_display() {
    local n
    for n in $(seq 91 189); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -nolisten tcp -screen 0 1280x1024x24 >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            if xdpyinfo -display ":$n" >/dev/null 2>&1; then
                export DISPLAY=":$n"
                return 0
            fi
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    done
    fail "no free X display"
}

# Waits for a mapped window with exactly this name and prints its id.
find_window() {
    "$wait_for_window" "$1" 15
}

# Absolute position of a window's top-left corner, "X Y".
window_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'
}

# Screenshot of the client area (780 x 565 from the window's origin).
shot() {
    current="$shots/$1.png"
    grab
}
grab() { import -window root -crop "780x565+$ox+$oy" +repage "$current"; }
# How long a step's screen may take to show what the step expects.
screen_wait=15

# Colour of the current screenshot at client coordinates, as RRGGBB.
pixel() {
    convert "$current" -format "%[hex:p{$1,$2}]" info: | cut -c1-6
}

# Checks a pixel of the current screenshot, taking it again while the
# window has not yet painted what the step expects.
expect_pixel() { # x y RRGGBB what
    local got deadline=$((SECONDS + screen_wait))
    got=$(pixel "$1" "$2")
    while [ "$got" != "$3" ] && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
        grab
        got=$(pixel "$1" "$2")
    done
    [ "$got" = "$3" ] || fail "$4: pixel ($1, $2) is $got, expected $3 (see $current)"
}

# Closes the window as its frame's close button would and checks that the
# program then ends with status 0.
close_and_expect_exit_0() { # window
    "$close_window" "$1"
    for _ in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    local status=0
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" -eq 0 ] || fail "closing the window ended the program with status $status"
}

click() { # client x y
    xdotool mousemove $((ox + $1)) $((oy + $2)) click 1
}

start_display
echo "display $DISPLAY"

# Without any display the program says so on one line and exits 1.
set +e
message=$(env -u DISPLAY "$linefinder" 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -eq 1 ] || fail "without a display the exit status is $status"
[ "$(printf '%s\n' "$message" | wc -l)" -eq 1 ] && [ -n "$message" ] || fail "without a display: '$message'"

# --- On a page ---------------------------------------------------------
mkdir "$work/page"
"$page_writer" "$work/page/testing.bmp"
(cd "$work/page" && exec "$linefinder") &
app_pid=$!
window=$(find_window Form1) || fail "the window did not open"
read -r ox oy < <(window_origin "$window")
shot 1-start
expect_pixel 60 110 000000 "page ink at start"
expect_pixel 10 110 FFFFFF "page paper at start"
expect_pixel 60 202 646464 "grey ink in its palette colour"
expect_pixel $((648 + 120)) 110 FFFFFF "white panel at start"

# Type 3 as the threshold: the two upper blocks become two bands.
click 248 508
xdotool key ctrl+a
xdotool type --delay 50 3
click 53 508 # Button1
shot 2-find-lines
for row in 100 119 125 129 200 204; do
    expect_pixel 10 "$row" 0000FF "band mark on row $row"
done
expect_pixel 10 122 FFFFFF "no mark between the two bands"
expect_pixel 60 110 000000 "page ink between marks"
expect_pixel $((648 + 0)) 110 FFFFFF "fullest row: bar ends at x 0"
expect_pixel $((648 + 1)) 110 000000 "fullest row: bar from column 1"
expect_pixel $((648 + 60)) 202 FFFFFF "half row: bar ends at x 60"
expect_pixel $((648 + 61)) 202 000000 "half row: bar from column 61"
expect_pixel $((648 + 120)) 150 FFFFFF "blank row: no bar"

click 333 508 # Button2
shot 3-frame-lines
expect_pixel 10 100 FFFFFF "marks cleared by Button2"
expect_pixel 50 100 0000FF "box corner"
expect_pixel 349 119 0000FF "box corner"
expect_pixel 50 127 0000FF "second box side"
expect_pixel 199 202 0000FF "third box side"
expect_pixel 60 110 000000 "ink inside the box"
expect_pixel 350 110 FFFFFF "paper beside the box"

click 717 508 # Reset
shot 4-reset
expect_pixel 50 100 000000 "page ink after reset"
expect_pixel 10 119 FFFFFF "no mark after reset"
expect_pixel $((648 + 1)) 110 000000 "the plot stays after reset"

close_and_expect_exit_0 "$window"

# --- Without testing.bmp -------------------------------------------------
mkdir "$work/empty"
(cd "$work/empty" && exec "$linefinder") &
app_pid=$!
box=$(find_window linefinder) || fail "no failure box titled linefinder"
read -r ox oy < <(window_origin "$box")
# The box is drawn (its text and icon, not the one colour of the screen
# behind an unpainted window) before a key is pressed in it.
shot 5-missing-page
deadline=$((SECONDS + screen_wait))
while [ "$(convert "$current" -format %k info:)" -lt 3 ] && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.1
    grab
done
if "$wait_for_window" Form1 0 >/dev/null; then
    fail "the window opened before the failure box was dismissed"
fi
xdotool mousemove $((ox + 10)) $((oy + 10))
xdotool key Return
window=$(find_window Form1) || fail "the window did not open after the box"
read -r ox oy < <(window_origin "$window")
shot 6-empty-window
expect_pixel 100 100 F0F0F0 "empty page view shows the window's colour"
expect_pixel 700 100 F0F0F0 "the panel has no surface"
close_and_expect_exit_0 "$window"
echo "end-to-end: all checks passed; screenshots in $shots"
