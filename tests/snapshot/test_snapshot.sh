#!/usr/bin/env bash
# `kuzo --snapshot DIR` without any display: the two PNG files, their pixels,
# and the exit status and messages when a file cannot be written.
set -uo pipefail

kuzo=${1:?usage: test_snapshot.sh path/to/kuzo}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp/home  # the pets open their belly under HOME
mkdir -p "$HOME"
unset DISPLAY WAYLAND_DISPLAY

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# "R G B A", 0 to 255, of the pixel at column x, row y (rows from the top).
px() {
  convert "$1" -format "%[fx:round(255*p{$2,$3}.r)] %[fx:round(255*p{$2,$3}.g)] %[fx:round(255*p{$2,$3}.b)] %[fx:round(255*p{$2,$3}.a)]" info:
}

# expect_px FILE X Y R G B A TOLERANCE WHAT
expect_px() {
  local got
  got=$(px "$1" "$2" "$3")
  read -r r g b a <<<"$got"
  local d
  for d in $((r - $4)) $((g - $5)) $((b - $6)) $((a - $7)); do
    if ((d > $8 || d < -$8)); then
      fail "$9: pixel ($2,$3) of $(basename "$1") is $got, wanted $4 $5 $6 $7"
      return
    fi
  done
}

# How many pixels of the region W×H at X,Y satisfy an fx predicate on r, g, b.
count() {
  convert "$1" -crop "$2x$3+$4+$5" +repage -alpha off -fx "$6" -format '%[fx:round(mean*w*h)]' info:
}

white='r>0.97&&g>0.97&&b>0.97'
darkgrey='r<0.5&&abs(r-g)<0.03&&abs(g-b)<0.03'

# ---- A good run -------------------------------------------------------------

out=$tmp/out
mkdir "$out"
printf 'not a picture' >"$out/poses.png"  # replaced
"$kuzo" --snapshot "$out" 2>"$tmp/err"
rc=$?
[[ $rc -eq 0 ]] || fail "exit status $rc for a writable folder: $(cat "$tmp/err")"
grep -q "could not write" "$tmp/err" && fail "a failure reported for a writable folder"

size() { identify -format '%wx%h' "$1" 2>/dev/null; }
[[ $(size "$out/poses.png") == 960x140 ]] || fail "poses.png is '$(size "$out/poses.png")', wanted 960x140"
[[ $(size "$out/icon_1024.png") == 1024x1024 ]] || fail "icon_1024.png is '$(size "$out/icon_1024.png")'"

icon=$out/icon_1024.png
if [[ -s $icon ]]; then
  for corner in "0 0" "1023 0" "0 1023" "1023 1023" "110 110" "913 913"; do
    # shellcheck disable=SC2086
    expect_px "$icon" $corner 0 0 0 0 0 "transparent outside the rounded square"
  done
  expect_px "$icon" 512 120 255 199 107 255 6 "light orange at the top"
  expect_px "$icon" 512 900 219 107 46 255 8 "dark orange at the bottom"
  expect_px "$icon" 470 619 235 153 56 255 3 "tunic on the body"
  expect_px "$icon" 486 395 227 173 128 255 3 "skin on the face"
  expect_px "$icon" 438 835 61 36 18 255 3 "hair-brown back foot"
  expect_px "$icon" 534 835 61 36 18 255 3 "hair-brown front foot"
  expect_px "$icon" 470 880 221 112 49 255 8 "background just below the feet"
fi

sheet=$out/poses.png
if [[ -s $sheet ]]; then
  expect_px "$sheet" 2 2 217 230 242 255 2 "sheet background"
  expect_px "$sheet" 957 137 217 230 242 255 2 "sheet background"
  # Club heads: cell 0 holds it low on the right, cell 2 raised on the left.
  expect_px "$sheet" 108 77 153 102 54 255 3 "cell 0's club on its right"
  expect_px "$sheet" 52 77 217 230 242 255 2 "nothing on cell 0's left"
  expect_px "$sheet" $((320 + 48)) 56 153 102 54 255 3 "cell 2's raised club on its left"
  expect_px "$sheet" $((320 + 112)) 56 217 230 242 255 2 "nothing mirrored back to cell 2's right"
  # Bubbles above the heads in cells 0, 2, 4 and 5, none in cells 1 and 3.
  for cell in 0 1 2 3 4 5; do
    n=$(count "$sheet" 150 36 $((160 * cell + 5)) 8 "$white")
    case $cell in
      1 | 3) ((n == 0)) || fail "cell $cell has $n white bubble pixels" ;;
      *) ((n > 100)) || fail "cell $cell has only $n white bubble pixels" ;;
    esac
  done
  # Cell 3's z's: dark grey right of the sleeper's head.
  n=$(count "$sheet" 54 57 $((480 + 96)) 5 "$darkgrey")
  ((n >= 5)) || fail "cell 3 has $n dark grey z pixels"
  n=$(count "$sheet" 54 57 $((160 + 96)) 5 "$darkgrey")
  ((n == 0)) || fail "cell 1 has $n dark grey pixels where only a sleeper has z's"
  # Cell 4's wide white eyes; cell 0 has dots.
  n=$(count "$sheet" 14 10 $((640 + 83)) 69 "$white")
  ((n >= 4)) || fail "cell 4 has $n white eye pixels"
  n=$(count "$sheet" 14 10 83 69 "$white")
  ((n == 0)) || fail "cell 0 has $n white pixels at its dot eyes"
fi

# ---- No display at all, or one that is not there ----------------------------

DISPLAY=:987 "$kuzo" --snapshot "$out" 2>"$tmp/err" || fail "a dead DISPLAY broke the snapshot: $(cat "$tmp/err")"

# ---- Files that cannot be written -------------------------------------------

"$kuzo" --snapshot "$tmp/nope" 2>"$tmp/err"
rc=$?
((rc != 0 && rc < 128)) || fail "exit status $rc for a missing folder, wanted a plain failure"
grep -qF "kuzo: could not write $tmp/nope/poses.png: " "$tmp/err" || fail "no message for poses.png: $(cat "$tmp/err")"
grep -qF "kuzo: could not write $tmp/nope/icon_1024.png: " "$tmp/err" || fail "no message for icon_1024.png"
[[ -e $tmp/nope ]] && fail "the missing folder was created"

# An empty folder name is refused before anything is drawn or written; it
# would otherwise name the root of the file system.
if [[ ! -e /poses.png ]]; then
  "$kuzo" --snapshot "" >/dev/null 2>"$tmp/err"
  rc=$?
  ((rc != 0 && rc < 128)) || fail "exit status $rc for an empty folder name"
  grep -q "needs a folder" "$tmp/err" || fail "no message for an empty folder name: $(cat "$tmp/err")"
  if [[ -e /poses.png ]]; then
    rm -f /poses.png /icon_1024.png
    fail "an empty folder name wrote into /"
  fi
fi

# One of the two blocked: the other is still written, in the given order.
half=$tmp/half
mkdir -p "$half/poses.png"
"$kuzo" --snapshot "$half" 2>"$tmp/err"
rc=$?
((rc != 0 && rc < 128)) || fail "exit status $rc with poses.png blocked"
grep -qF "could not write $half/poses.png" "$tmp/err" || fail "no message for the blocked poses.png"
grep -q "icon_1024.png" "$tmp/err" && fail "icon reported as failed: $(cat "$tmp/err")"
[[ $(size "$half/icon_1024.png") == 1024x1024 ]] || fail "the icon was not written after poses.png failed"

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "snapshot: all checks passed"
