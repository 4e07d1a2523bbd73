#!/usr/bin/env bash
# Cost of the X11 desktop scan with 5, 50 and 200 windows on Xvfb + openbox.
# The windows are xlogo clients, lighter than xterms but just as managed.
# Usage: bench/x11_scan.sh path/to/bench_x11_scan [benchmark options]
set -euo pipefail
bin=$(realpath "$1")
shift
source "$(dirname "$0")/../tests/desktop/lib.sh"

start_x 1280x800
# Xvfb resets whenever its last client leaves; keep one client on it.
xprop -root -spy >"$KUZO_TEST_TMP/spy" 2>&1 &
track $!
for _ in $(seq 100); do [[ -s $KUZO_TEST_TMP/spy ]] && break; sleep 0.05; done
start_wm

managed() { xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | wc -l; }

opened=0
for n in 5 50 200; do
  while ((opened < n)); do
    xlogo -geometry "160x90+$((opened * 37 % 1100))+$((opened * 23 % 700))" >/dev/null 2>&1 &
    track $!
    opened=$((opened + 1))
  done
  for _ in $(seq 600); do (($(managed) >= n)) && break; sleep 0.1; done
  (($(managed) >= n)) || fail "only $(managed) of $n windows appeared"
  sleep 2  # let the new clients finish drawing before measuring
  echo "=== $n windows"
  "$bin" "$@"
done
