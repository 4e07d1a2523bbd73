#!/usr/bin/env bash
# At twice the pixel density Kuzo is twice as large and still stands exactly
# on window tops and on the floor.
source "$(dirname "$0")/lib.sh"
KUZO=$1
KUZO_FOOT_PX=8  # FOOT is 4 points, 2 pixels each

start_x 1280x1024
start_wm
A=$(open_xterm A 300 600 110 8)
start_kuzo "$KUZO" QT_SCALE_FACTOR=2

note "a window of 320 x 280 pixels"
read -ra g <<<"$(geom "$KUZO_WIN")"
[[ ${g[2]}x${g[3]} == 320x280 ]] || fail "window is ${g[2]}x${g[3]}"

note "lands on the xterm's frame: window bottom = frame top + 8"
wait_for 20 kuzo_on "$(frame_top "$A")" || fail "bottom $(bottom "$KUZO_WIN"), xterm frame top $(frame_top "$A")"

note "drops to the floor when the xterm closes"
close_xterm A
wait_for 20 kuzo_on "$SCREEN_H" || fail "bottom $(bottom "$KUZO_WIN"), floor $SCREEN_H"
echo PASS
