# Shared harness for the desktop tests: a real Xvfb, a real window manager,
# optionally a compositor, and real X clients. Source it, then call start_x.
# Everything started here is stopped at exit, by process id.
set -euo pipefail

KUZO_TEST_PIDS=()
KUZO_TEST_TMP=$(mktemp -d /tmp/kuzo-desktop.XXXXXX)

stop_all() {
  local pid
  for ((i = ${#KUZO_TEST_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${KUZO_TEST_PIDS[i]}
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${KUZO_TEST_PIDS[@]}"; do
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  done
  rm -rf "$KUZO_TEST_TMP"
}
trap stop_all EXIT

# Remembers a background process so that it is stopped at exit.
track() { KUZO_TEST_PIDS+=("$1"); }

fail() { echo "FAIL: $*" >&2; exit 1; }

# start_x [WIDTHxHEIGHT]: Xvfb on a free display, its framebuffer in
# $KUZO_TEST_TMP/fb/Xvfb_screen0 (xwd format); exports DISPLAY.
start_x() {
  local size=${1:-1280x800}
  mkdir -p "$KUZO_TEST_TMP/fb"
  local fdfile="$KUZO_TEST_TMP/displayfd"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -fbdir "$KUZO_TEST_TMP/fb" -nolisten tcp \
    +extension Composite +extension RANDR 3>"$fdfile" >"$KUZO_TEST_TMP/xvfb.log" 2>&1 &
  track $!
  for _ in $(seq 100); do [[ -s $fdfile ]] && break; sleep 0.1; done
  [[ -s $fdfile ]] || fail "Xvfb did not start: $(cat "$KUZO_TEST_TMP/xvfb.log")"
  export DISPLAY=":$(head -n1 "$fdfile")"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
}

# start_wm: openbox, waits until it owns the EWMH check window.
start_wm() {
  openbox --sm-disable >"$KUZO_TEST_TMP/openbox.log" 2>&1 &
  track $!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not start"
}

# start_compositor: picom with the xrender backend, no shadows or fading.
start_compositor() {
  picom --backend xrender --no-fading-openclose --shadow-opacity 0 >"$KUZO_TEST_TMP/picom.log" 2>&1 &
  KUZO_COMPOSITOR_PID=$!
  track $KUZO_COMPOSITOR_PID
  # picom owns _NET_WM_CM_S0 a moment after it starts; the shell cannot ask
  # for a selection owner, so give it that moment.
  sleep 1
  kill -0 "$KUZO_COMPOSITOR_PID" 2>/dev/null || fail "picom did not start: $(cat "$KUZO_TEST_TMP/picom.log")"
}

# open_xterm NAME X Y COLS ROWS: an xterm with its title NAME at (X, Y) of the
# frame's top-left corner; prints its client window id when mapped.
open_xterm() {
  local name=$1 x=$2 y=$3 cols=$4 rows=$5
  xterm -T "$name" -n "$name" -geometry "${cols}x${rows}+${x}+${y}" -e sleep 100000 >/dev/null 2>&1 &
  track $!
  local id=""
  for _ in $(seq 100); do
    id=$(xdotool search --sync --onlyvisible --name "^${name}\$" 2>/dev/null | head -n1 || true)
    [[ -n $id ]] && break
    sleep 0.1
  done
  [[ -n $id ]] || fail "xterm $name did not map"
  echo "$id"
}

# The framebuffer as PNG (reads Xvfb's own pixels, not the X server's answer).
screenshot() {
  convert "xwd:$KUZO_TEST_TMP/fb/Xvfb_screen0" "$1"
}
