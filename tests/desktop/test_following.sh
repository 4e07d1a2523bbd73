#!/usr/bin/env bash
# Kuzo rides along with the window he stands on and drops when another
# window is raised over his spot.
source "$(dirname "$0")/lib.sh"
KUZO=$1

start_x 1280x1024
start_wm
# C: tall and wide, behind; its top is above the point where Kuzo appears, so
# he falls through it, and more than 600 points above A, so he never jumps
# onto it. A: in front of C, under the middle of the screen.
C=$(open_xterm C 100 30 170 60)
A=$(open_xterm A 200 700 110 6)
start_kuzo "$KUZO"

note "lands on A"
wait_for 20 kuzo_on "$(frame_top "$A")" || fail "bottom $(bottom "$KUZO_WIN"), A's frame top $(frame_top "$A")"

note "A moves up and right: he is carried along"
read -ra a <<<"$(geom "$A")"
read -ra k <<<"$(geom "$KUZO_WIN")"
# Left alone he would now be inside A and fall to the floor; carried, he
# stands on A's new top, as far from A's left edge as before.
xdotool windowmove "$A" 450 560
wait_for 10 eval '[[ $(geom "$A") != "${a[*]}" ]]' || fail "A did not move"
top=$(frame_top "$A")
wait_for 10 kuzo_on "$top" || fail "bottom $(bottom "$KUZO_WIN"), A's new frame top $top"
read -ra a2 <<<"$(geom "$A")"
read -ra k2 <<<"$(geom "$KUZO_WIN")"
# He may have walked a few steps meanwhile; not carried, he would be 250 px off.
shift_x=$(((k2[0] - a2[0]) - (k[0] - a[0])))
((shift_x > -120 && shift_x < 120)) || fail "moved $shift_x px relative to A"

note "C is raised over his spot: he drops to the floor"
xdotool windowactivate --sync "$C"
wait_for 20 kuzo_on "$SCREEN_H" || fail "bottom $(bottom "$KUZO_WIN"), floor $SCREEN_H"
echo PASS
