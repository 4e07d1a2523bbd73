#!/usr/bin/env bash
# Runs the X11 layer's tests on real X servers: first Xvfb with openbox and
# real xterms, then a bare Xvfb for the cases without a window manager.
# Usage: run.sh path/to/test_x11 [gtest options]
set -euo pipefail
bin=$(realpath "$1")
shift
here=$(cd "$(dirname "$0")" && pwd)

# phase wm|bare FILTER: a fresh display of its own, stopped when it ends.
phase() {
  (
    source "$here/../desktop/lib.sh"
    start_x 1280x800
    # Xvfb resets, refusing connections for a moment, whenever its last
    # client leaves; the window manager's start-up probes and the tests
    # connect and leave one after another. One client stays all along.
    xprop -root -spy >"$KUZO_TEST_TMP/spy" 2>&1 &
    track $!
    for _ in $(seq 100); do [[ -s $KUZO_TEST_TMP/spy ]] && break; sleep 0.05; done
    if [[ $1 == wm ]]; then start_wm; fi
    "$bin" --gtest_filter="$2" "${@:3}"
  )
}

status=0
phase wm '-*BareServer*' "$@" || status=1
phase bare '*BareServer*' "$@" || status=1
exit $status
