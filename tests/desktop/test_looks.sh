#!/usr/bin/env bash
# Only Kuzo himself shows: around him his window shows what lies behind it,
# never a black box, with a compositor (blended alpha) and without one (the
# window cut to his shape), also when the compositor comes or goes while he
# runs; and a compositor that draws shadows draws none around his window.
source "$(dirname "$0")/lib.sh"
KUZO=$1
WHITE="255,255,255"

# The extents of the window's bounding shape as "WxH+X+Y", "none" without one.
shape_extents() {
  xwininfo -shape -id "$KUZO_WIN" | sed -n 's/.*Window shape extents: *//p; s/.*No window shape defined.*/none/p'
}
whole_window() { [[ $(shape_extents) == none ]]; }
# Cut: narrower than the window (the figure is, and so is any bubble).
cut_to_shape() { local e; e=$(shape_extents); [[ $e != none && ${e%%x*} -lt 160 ]]; }

# looks_right SHOT: a screenshot shows B's white through the top rows of his
# window (always clear of figure and bubble) and shows him in the rest of it.
# His window is read before and after the screenshot; only the part that was
# his window both times is judged. Leaves what it saw in $SEEN.
looks_right() {
  local shot=$1 a b top drawn x w
  read -ra a <<<"$(geom "$KUZO_WIN")"
  screenshot "$shot"
  read -ra b <<<"$(geom "$KUZO_WIN")"
  SEEN="he moved too far during the screenshot"
  x=$((a[0] > b[0] ? a[0] : b[0]))
  w=$((160 - (a[0] > b[0] ? a[0] - b[0] : b[0] - a[0])))
  ((a[1] == b[1] && w >= 120)) || return 1
  top=$(pixels "$shot" "$x" "${a[1]}" "$w" 10 | sort | uniq -c | sort -rn)
  drawn=$(pixels "$shot" "$x" $((a[1] + 10)) "$w" 130 | grep -vc "^$WHITE\$" || true)
  # A band just above and left of his window, where a shadow would fall.
  around=$( (pixels "$shot" $((x - 12)) $((a[1] - 12)) $((w + 12)) 12
    pixels "$shot" $((x - 12)) "${a[1]}" 12 140) | grep -vc "^$WHITE\$" || true)
  SEEN="see-through rows: $(head -n3 <<<"$top" | tr -s ' \n' ' '); $drawn pixels of Kuzo; $around not white around"
  [[ $(wc -l <<<"$top") == 1 && $top == *" $WHITE" ]] && ((drawn > 500 && around == 0))
}

# check_looks LABEL: looks right within a few seconds (a compositor that has
# just started may show one stale picture first).
check_looks() {
  wait_for 20 looks_right "$KUZO_TEST_TMP/$1.png" || fail "$1: $SEEN"
}

start_x 1280x1024
start_wm
# Xvfb draws the pointer into its framebuffer: keep it out of the pictures.
xdotool mousemove 0 0
# B: white, behind him from above where he appears down to the floor.
B=$(open_xterm B 20 30 200 80)
start_kuzo "$KUZO"
wait_for 20 kuzo_on "$SCREEN_H" || fail "bottom $(bottom "$KUZO_WIN"), floor $SCREEN_H"

note "no compositor: the window is cut to his shape"
wait_for 10 cut_to_shape || fail "not cut to shape: $(shape_extents)"
check_looks plain

note "a compositor starts: the whole window shows, blended, without a shadow"
# Shadows as picom's sample configuration has them: none for windows that
# announce client-side frame extents.
start_compositor --shadow --shadow-radius 7 --shadow-offset-x -7 --shadow-offset-y -7 \
  --shadow-exclude "_GTK_FRAME_EXTENTS@:c"
wait_for 10 whole_window || fail "still cut to shape: $(shape_extents)"
check_looks composited

note "the compositor stops: cut to shape again"
stop_compositor
wait_for 10 cut_to_shape || fail "not cut to shape again: $(shape_extents)"
check_looks plain-again
echo PASS
