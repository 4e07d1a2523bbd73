#!/usr/bin/env bash
# Only Kuzo himself shows: around him his window shows what lies behind it,
# never a black box, with a compositor (blended alpha) and without one (the
# window cut to his shape), also when the compositor comes or goes while he
# runs.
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

# check_looks LABEL: a screenshot taken while he stands still shows B's white
# through the top rows of his window (always clear of figure and bubble) and
# shows him in the rest of it.
check_looks() {
  local shot="$KUZO_TEST_TMP/$1.png" k k2 ok=0
  for _ in $(seq 30); do
    k=$(geom "$KUZO_WIN")
    screenshot "$shot"
    k2=$(geom "$KUZO_WIN")
    [[ $k == "$k2" ]] && { ok=1; break; }
    sleep 0.2
  done
  ((ok)) || fail "$1: he never stood still for a screenshot"
  local g
  read -ra g <<<"$k"
  local top
  top=$(pixels "$shot" "${g[0]}" "${g[1]}" 160 10 | sort | uniq -c | sort -rn)
  [[ $(wc -l <<<"$top") == 1 && $top == *" $WHITE" ]] || fail "$1: the see-through rows show: $(head -n3 <<<"$top")"
  local drawn
  drawn=$(pixels "$shot" "${g[0]}" $((g[1] + 10)) 160 130 | grep -vc "^$WHITE\$" || true)
  ((drawn > 500)) || fail "$1: only $drawn pixels of Kuzo show"
}

start_x 1280x1024
start_wm
# B: white, behind him from above where he appears down to the floor.
B=$(open_xterm B 20 30 200 80)
start_kuzo "$KUZO"
wait_for 20 kuzo_on "$SCREEN_H" || fail "bottom $(bottom "$KUZO_WIN"), floor $SCREEN_H"

note "no compositor: the window is cut to his shape"
wait_for 10 cut_to_shape || fail "not cut to shape: $(shape_extents)"
check_looks plain

note "a compositor starts: the whole window shows, blended"
start_compositor
wait_for 10 whole_window || fail "still cut to shape: $(shape_extents)"
check_looks composited

note "the compositor stops: cut to shape again"
stop_compositor
wait_for 10 cut_to_shape || fail "not cut to shape again: $(shape_extents)"
check_looks plain-again
echo PASS
