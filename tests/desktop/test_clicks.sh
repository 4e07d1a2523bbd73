#!/usr/bin/env bash
# Clicks on the see-through parts of Kuzo's window reach the window below;
# a press on Kuzo himself reaches Kuzo; he never takes the focus. Run with and
# without a compositor: without one the window is also cut to his shape.
source "$(dirname "$0")/lib.sh"
KUZO=$1

scene() {
  local mode=$1
  note "$mode"
  start_x 1280x1024
  start_wm
  [[ $mode == composited ]] && start_compositor
  # B: behind everything, up to the floor, its top above where Kuzo appears,
  # so he falls through it onto the floor. C and D: small, on the right.
  B=$(open_xterm B 20 30 200 80)
  D=$(open_xterm D 1000 60 20 4)
  C=$(open_xterm C 1000 200 20 4)
  start_kuzo "$KUZO"
  wait_for 20 kuzo_on "$SCREEN_H" || fail "bottom $(bottom "$KUZO_WIN"), floor $SCREEN_H"
  KFRAME=$(frame_of "$KUZO_WIN")
  BFRAME=$(frame_of "$B")
  xprop -spy -root _NET_ACTIVE_WINDOW >"$KUZO_TEST_TMP/active.log" 2>/dev/null &
  track $!

  note "a click on a see-through part of his window reaches B"
  # The window's top rows are always clear of the figure and the bubble.
  aimed=0
  for _ in $(seq 20); do
    read -ra k <<<"$(geom "$KUZO_WIN")"
    px=$((k[0] + 80)) py=$((k[1] + 5))
    xdotool mousemove "$px" "$py"
    if wait_for 3 eval '[[ $(pointer_window) == "$BFRAME" ]]'; then
      # Only a pointer still inside his window tells anything.
      read -ra k2 <<<"$(geom "$KUZO_WIN")"
      if ((px >= k2[0] && px < k2[0] + k2[2])); then aimed=1; break; fi
    fi
  done
  ((aimed)) || fail "the pointer over his see-through part is not on B (on $(pointer_window), kuzo $KFRAME)"
  xdotool click 1
  wait_for 10 eval '[[ $(active_window) == $((B)) ]]' || fail "B did not get the click (active $(active_window))"

  note "a press on Kuzo reaches Kuzo, not B"
  xdotool windowactivate --sync "$C"
  wait_for 10 eval '[[ $(active_window) == $((C)) ]]' || fail "C did not become active"
  aimed=0
  for _ in $(seq 20); do
    # His tunic: the middle of the window, 36 px above his feet.
    read -ra k <<<"$(geom "$KUZO_WIN")"
    xdotool mousemove $((k[0] + 80)) $((k[1] + k[3] - 4 - 36))
    if wait_for 3 eval '[[ $(pointer_window) == "$KFRAME" ]]'; then aimed=1; break; fi
  done
  ((aimed)) || fail "the pointer on Kuzo is not on his window (on $(pointer_window), kuzo $KFRAME)"
  xdotool click 1
  # The window manager handles D's activation after that click: from the log
  # of active windows it is then plain whether the click activated anything.
  xdotool windowactivate --sync "$D"
  wait_for 10 eval '[[ $(active_window) == $((D)) ]]' || fail "D did not become active"
  # Since C last became active, only "none" (a focus hand-over) and D may follow.
  local after
  after=$(awk -v c="$(printf '0x%x' "$C")" '$NF == c {n = 0; next} {seen[n++] = $NF}
    END {for (i = 0; i < n; i++) print seen[i]}' "$KUZO_TEST_TMP/active.log")
  for id in $after; do
    [[ $((id)) == 0 || $((id)) == $((D)) ]] || fail "the press on Kuzo activated $id: $(echo $after)"
  done

  note "never the active window"
  if awk '{print $NF}' "$KUZO_TEST_TMP/active.log" | while read -r id; do (($((id)) == KUZO_WIN)) && exit 0; done; then
    fail "kuzo became the active window"
  fi
  stop_all_but_harness
}

# Ends the scene's processes so the next scene starts on a fresh server.
stop_all_but_harness() {
  local pid
  for ((i = ${#KUZO_TEST_PIDS[@]} - 1; i >= 0; i--)); do stop_pid "${KUZO_TEST_PIDS[i]}"; done
  KUZO_TEST_PIDS=()
}

scene composited
scene plain
echo PASS
