#!/usr/bin/env bash
# Kuzo falls at start, lands on the top edge of the window frame below him,
# floats above ordinary windows on every desktop without ever being focused or
# listed, and drops to the floor when his window closes.
source "$(dirname "$0")/lib.sh"
KUZO=$1

start_x 1280x1024
start_wm
# Under the middle of the screen, where he appears.
A=$(open_xterm A 300 600 110 8)
# A desktop session that asks Qt for Wayland must not keep Kuzo off X11.
start_kuzo "$KUZO" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-0

note "the window: 160 x 140, titled kuzo"
read -ra g <<<"$(geom "$KUZO_WIN")"
[[ ${g[2]}x${g[3]} == 160x140 ]] || fail "window is ${g[2]}x${g[3]}"
[[ $(xprop -id "$KUZO_WIN" WM_NAME) == *'"kuzo"'* ]] || fail "title: $(xprop -id "$KUZO_WIN" WM_NAME)"

note "lands on the xterm's frame: window bottom = frame top + 4"
wait_for 20 kuzo_on "$(frame_top "$A")" ||
  fail "bottom $(bottom "$KUZO_WIN"), xterm frame top $(frame_top "$A")"

note "window manager properties"
state=$(xprop -id "$KUZO_WIN" _NET_WM_STATE)
for s in ABOVE SKIP_TASKBAR SKIP_PAGER; do
  [[ $state == *_NET_WM_STATE_$s* ]] || fail "_NET_WM_STATE lacks $s: $state"
done
desktop=$(xprop -id "$KUZO_WIN" _NET_WM_DESKTOP)
[[ $state == *_NET_WM_STATE_STICKY* || $desktop == *4294967295* ]] ||
  fail "not on every desktop: $state / $desktop"
xprop -id "$KUZO_WIN" WM_HINTS | grep -q 'input or input focus: False' ||
  fail "WM_HINTS: $(xprop -id "$KUZO_WIN" WM_HINTS)"
if xprop -id "$KUZO_WIN" WM_PROTOCOLS | grep -q WM_TAKE_FOCUS; then
  fail "offers WM_TAKE_FOCUS: $(xprop -id "$KUZO_WIN" WM_PROTOCOLS)"
fi

note "stays above a window that is brought to the front"
xdotool windowactivate --sync "$A"
wait_for 10 eval '[[ $(active_window) == $((A)) ]]' || fail "xterm A did not become active"
stacking() {
  local ids=() k=-1 a=-1 i
  read -ra ids <<<"$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//; s/,/ /g')"
  for i in "${!ids[@]}"; do
    (($((ids[i])) == KUZO_WIN)) && k=$i
    (($((ids[i])) == A)) && a=$i
  done
  ((k > a && a >= 0))
}
wait_for 10 stacking || fail "kuzo below xterm A: $(xprop -root _NET_CLIENT_LIST_STACKING)"

note "visible on another desktop too"
xdotool set_desktop 1
# The switch is done once the manager has hidden the xterm of desktop 0.
wait_for 10 eval '! xwininfo -id "$A" | grep -q IsViewable' || fail "could not switch desktop"
xwininfo -id "$KUZO_WIN" | grep -q IsViewable || fail "kuzo hidden on desktop 1"
xdotool set_desktop 0

note "the xterm closes: he drops to the floor"
close_xterm A
wait_for 20 kuzo_on "$SCREEN_H" || fail "bottom $(bottom "$KUZO_WIN"), floor $SCREEN_H"

note "never became the active window"
[[ $(active_window) != "$KUZO_WIN" ]] || fail "kuzo is the active window"
echo PASS
