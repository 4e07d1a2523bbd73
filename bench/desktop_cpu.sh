#!/usr/bin/env bash
# What Kuzo costs on a desktop: runs him for SECONDS (60 by default) on a real
# Xvfb with openbox and two xterms while the pointer moves, and reports the
# CPU time of Kuzo, the X server and the window manager (and picom, when it
# composites) as % of one core, and Kuzo's peak resident memory. The same is
# measured for Debian's oneko at 60 frames a second in the same scene, first
# without a compositor, then with picom.
#
#   bench/desktop_cpu.sh [SECONDS] [KUZO_BINARY]     (default: 60 build/kuzo)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
SECONDS_EACH=${1:-60}
KUZO=$(realpath "${2:-$here/../build/kuzo}")
ONEKO=$(command -v oneko || echo /usr/games/oneko)
WARMUP=5
[[ -x $KUZO ]] || { echo "no Kuzo at $KUZO; build it first (scripts/build)" >&2; exit 1; }
[[ -x $ONEKO ]] || { echo "oneko is missing (scripts/setup installs it)" >&2; exit 1; }
source "$here/../tests/desktop/lib.sh"

TICKS=$(getconf CLK_TCK)
# CPU time used so far by a process and all its threads, in clock ticks.
cpu_ticks() { local f; read -ra f <<<"$(sed 's/.*) //' "/proc/$1/stat")"; echo $((f[11] + f[12])); }
now() { date +%s.%N; }
percent() { awk -v t="$1" -v hz="$TICKS" -v s="$2" 'BEGIN {printf "%.2f", 100 * t / hz / s}'; }
peak_mb() { awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

# The pointer goes round a circle of radius 300 about the screen's middle,
# 20 moves a second, from one xdotool process so that it costs the same in
# every run.
move_pointer() {
  local steps=$(((SECONDS_EACH + WARMUP + 10) * 20)) args=()
  for ((i = 0; i < steps; i++)); do
    args+=(mousemove "$(awk -v i="$i" 'BEGIN {printf "%d %d", 640 + 300 * cos(i / 20), 512 + 300 * sin(i / 20)}')" sleep 0.05)
  done
  # shellcheck disable=SC2068  # each "x y" pair must split into two words
  xdotool ${args[@]} &
  MOVER_PID=$!
  track $MOVER_PID
}

# measure LABEL COMMAND...: starts the client, lets it settle, then reports
# what it, the X server, the window manager and any compositor used.
measure() {
  local label=$1
  shift
  "$@" >"$KUZO_TEST_TMP/client.log" 2>&1 &
  local client=$!
  track $client
  move_pointer
  sleep "$WARMUP"
  kill -0 "$client" 2>/dev/null || { echo "$label: the client exited: $(cat "$KUZO_TEST_TMP/client.log")" >&2; exit 1; }
  local pids=("$client" "$KUZO_XVFB_PID" "$KUZO_WM_PID") before=() after=() t0 t1
  [[ -n ${KUZO_COMPOSITOR_PID:-} ]] && pids+=("$KUZO_COMPOSITOR_PID")
  for p in "${pids[@]}"; do before+=("$(cpu_ticks "$p")"); done
  t0=$(now)
  sleep "$SECONDS_EACH"
  for p in "${pids[@]}"; do after+=("$(cpu_ticks "$p")"); done
  t1=$(now)
  local secs sum=0 cols=()
  secs=$(awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}')
  for i in "${!pids[@]}"; do
    cols+=("$(percent $((after[i] - before[i])) "$secs")")
    ((i < 3)) && sum=$((sum + after[i] - before[i]))
  done
  printf "%-22s %8s %8s %8s %8s %9s %10s\n" "$label" "${cols[0]}" "${cols[1]}" "${cols[2]}" "${cols[3]:--}" \
    "$(percent "$sum" "$secs")" "$(peak_mb "$client")"
  stop_pid "$client"
  stop_pid "$MOVER_PID"
  wait "$client" "$MOVER_PID" 2>/dev/null || true  # no "Killed" notes in the table
}

start_x 1280x1024
start_wm
open_xterm A 300 600 110 8 >/dev/null
open_xterm B 900 200 40 10 >/dev/null
mkdir -p "$KUZO_TEST_TMP/home"

echo "Scene: Xvfb 1280x1024, openbox, two xterms, the pointer circling; ${SECONDS_EACH} s per row."
echo "CPU as % of one core; 'sum' = client + X server + window manager; peak RSS of the client."
printf "%-22s %8s %8s %8s %8s %9s %10s\n" "" "client" "Xvfb" "openbox" "picom" "sum" "peak MB"
measure "kuzo" env HOME="$KUZO_TEST_TMP/home" "$KUZO"
measure "oneko -time 16666" "$ONEKO" -time 16666
start_compositor
measure "kuzo, picom" env HOME="$KUZO_TEST_TMP/home" "$KUZO"
measure "oneko, picom" "$ONEKO" -time 16666
