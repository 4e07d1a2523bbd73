#!/usr/bin/env bash
# Without any X display Kuzo says so in one line and fails, instead of
# letting Qt abort.
source "$(dirname "$0")/lib.sh"
KUZO=$1

check() {
  local label=$1 rc=0
  shift
  env -u WAYLAND_DISPLAY "$@" HOME="$KUZO_TEST_TMP" "$KUZO" >"$KUZO_TEST_TMP/out" 2>"$KUZO_TEST_TMP/err" || rc=$?
  ((rc != 0)) || fail "$label: exit status 0"
  ((rc < 128)) || fail "$label: killed by signal $((rc - 128)): $(cat "$KUZO_TEST_TMP/err")"
  [[ $(wc -l <"$KUZO_TEST_TMP/err") == 1 ]] || fail "$label: stderr is not one line: $(cat "$KUZO_TEST_TMP/err")"
  grep -q 'X11 session' "$KUZO_TEST_TMP/err" || fail "$label: says $(cat "$KUZO_TEST_TMP/err")"
  [[ ! -s $KUZO_TEST_TMP/out ]] || fail "$label: wrote to stdout: $(cat "$KUZO_TEST_TMP/out")"
}

note "DISPLAY unset"
check "no DISPLAY" -u DISPLAY -u QT_QPA_PLATFORM
note "DISPLAY names no server"
check "dead DISPLAY" -u QT_QPA_PLATFORM DISPLAY=:99999
echo PASS
