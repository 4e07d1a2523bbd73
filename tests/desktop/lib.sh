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

# stop_pid PID: stops one tracked process now and waits until it is gone.
stop_pid() {
  kill "$1" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
}

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "--- $*"; }

# wait_for SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds;
# false when it never did. Deadlines are generous: the machine may be loaded.
wait_for() {
  local secs=$1
  shift
  local end=$(($(date +%s) + secs))
  while :; do
    "$@" && return 0
    (($(date +%s) >= end)) && return 1
    sleep 0.1
  done
}

# start_x [WIDTHxHEIGHT]: Xvfb on a free display, its framebuffer in
# $KUZO_TEST_TMP/fb/Xvfb_screen0 (xwd format); exports DISPLAY. The root is
# painted one known colour, ROOT_RGB, so that screenshots can tell it apart.
ROOT_RGB="48,112,176"
start_x() {
  local size=${1:-1280x800}
  SCREEN_W=${size%x*}
  SCREEN_H=${size#*x}
  mkdir -p "$KUZO_TEST_TMP/fb"
  local fdfile="$KUZO_TEST_TMP/displayfd"
  Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -fbdir "$KUZO_TEST_TMP/fb" -nolisten tcp \
    +extension Composite +extension RANDR 3>"$fdfile" >"$KUZO_TEST_TMP/xvfb.log" 2>&1 &
  KUZO_XVFB_PID=$!
  track $KUZO_XVFB_PID
  for _ in $(seq 300); do [[ -s $fdfile ]] && break; sleep 0.1; done
  [[ -s $fdfile ]] || fail "Xvfb did not start: $(cat "$KUZO_TEST_TMP/xvfb.log")"
  export DISPLAY=":$(head -n1 "$fdfile")"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  xsetroot -solid "rgb:30/70/b0"
}

# start_wm: openbox, waits until it owns the EWMH check window.
start_wm() {
  openbox --sm-disable >"$KUZO_TEST_TMP/openbox.log" 2>&1 &
  KUZO_WM_PID=$!
  track $KUZO_WM_PID
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not start: $(cat "$KUZO_TEST_TMP/openbox.log")"
}

# start_compositor [PICOM_OPTION...]: picom with the xrender backend, no
# fading, and no visible shadows unless the options ask for them.
start_compositor() {
  (($#)) || set -- --shadow-opacity 0
  picom --backend xrender --no-fading-openclose "$@" >"$KUZO_TEST_TMP/picom.log" 2>&1 &
  KUZO_COMPOSITOR_PID=$!
  track $KUZO_COMPOSITOR_PID
  # picom names the window it takes _NET_WM_CM_S0 with; the shell cannot ask
  # for a selection owner, but it can see that window.
  wait_for 20 eval 'xwininfo -root -children | grep -q "\"picom\""' ||
    fail "picom did not start: $(cat "$KUZO_TEST_TMP/picom.log")"
}

stop_compositor() { stop_pid "$KUZO_COMPOSITOR_PID"; }

# open_xterm NAME X Y COLS ROWS: an xterm with its title NAME at (X, Y) of the
# frame's top-left corner; prints its client window id when mapped. The
# xterm's pid is in $KUZO_TEST_TMP/xterm-NAME.pid.
open_xterm() {
  local name=$1 x=$2 y=$3 cols=$4 rows=$5
  xterm -T "$name" -n "$name" -geometry "${cols}x${rows}+${x}+${y}" -e sleep 100000 >/dev/null 2>&1 &
  track $!
  echo $! >"$KUZO_TEST_TMP/xterm-$name.pid"
  local id=""
  for _ in $(seq 300); do
    id=$(xdotool search --sync --onlyvisible --name "^${name}\$" 2>/dev/null | head -n1 || true)
    [[ -n $id ]] && break
    sleep 0.1
  done
  [[ -n $id ]] || fail "xterm $name did not map"
  echo "$id"
}

close_xterm() { stop_pid "$(cat "$KUZO_TEST_TMP/xterm-$1.pid")"; }

# start_kuzo BINARY [VAR=VALUE...]: runs Kuzo with a fresh home folder and the
# given environment; sets KUZO_PID, and KUZO_WIN to his window once it shows.
start_kuzo() {
  local bin=$1
  shift
  mkdir -p "$KUZO_TEST_TMP/home"
  env HOME="$KUZO_TEST_TMP/home" "$@" "$bin" >"$KUZO_TEST_TMP/kuzo.log" 2>&1 &
  KUZO_PID=$!
  track $KUZO_PID
  KUZO_WIN=""
  for _ in $(seq 300); do
    kill -0 "$KUZO_PID" 2>/dev/null || fail "kuzo exited: $(cat "$KUZO_TEST_TMP/kuzo.log")"
    KUZO_WIN=$(xdotool search --onlyvisible --classname '^kuzo$' 2>/dev/null | head -n1 || true)
    [[ -n $KUZO_WIN ]] && return 0
    sleep 0.1
  done
  fail "kuzo's window did not show: $(cat "$KUZO_TEST_TMP/kuzo.log")"
}

# geom WINDOW: "X Y W H" of the window's inside, in root pixels.
geom() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print x, y, w, h}'
}

# bottom WINDOW: the root y just below the window's last row.
bottom() { local g; read -ra g <<<"$(geom "$1")"; echo $((g[1] + g[3])); }

# frame_top WINDOW: the root y of the top edge of the window's frame (its
# title bar included).
frame_top() {
  local g top
  read -ra g <<<"$(geom "$1")"
  top=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | cut -d, -f3 | tr -d ' ')
  echo $((g[1] - ${top:-0}))
}

# kuzo_on Y: true when Kuzo's feet stand on the root row Y: his window's
# bottom edge is FOOT points below it.
kuzo_on() { (($(bottom "$KUZO_WIN") == $1 + ${KUZO_FOOT_PX:-4})); }

# frame_of WINDOW: the top-level window (the manager's frame) that holds it,
# in decimal, as xdotool reports windows under the pointer.
frame_of() {
  local w=$1 info root parent
  while :; do
    info=$(xwininfo -children -id "$w")
    root=$(awk '/Root window id/ {print $4}' <<<"$info")
    parent=$(awk '/Parent window id/ {print $4}' <<<"$info")
    [[ $((parent)) == $((root)) ]] && break
    w=$parent
  done
  echo $((w))
}

# The top-level window under the pointer, in decimal.
pointer_window() { xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p'; }

# The window the manager calls active, in decimal (0 for none).
active_window() { local id; id=$(xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}'); echo $((id)); }

# The framebuffer as PNG (reads Xvfb's own pixels, not the X server's answer).
screenshot() {
  convert "xwd:$KUZO_TEST_TMP/fb/Xvfb_screen0" "$1"
}

# pixels PNG X Y W H: one "R,G,B" line per pixel of the rectangle, row by row.
pixels() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 txt:- |
    sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
