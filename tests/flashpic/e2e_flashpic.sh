#!/usr/bin/env bash
# The real flashpic program on a virtual display of its own, with no window manager: a click
# on "Button1" puts the drawing on the screen for twenty seconds, after which the window looks
# as before, and a second click shows it again. Takes about 30 seconds.
set -euo pipefail

program=${1:?usage: e2e_flashpic.sh path/to/flashpic}
for tool in Xvfb xdpyinfo xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2 && exit 77; }
done
work=$(mktemp -d)
xvfb_pid=
app_pid=

cleanup() {
  if [[ -n $app_pid ]]; then kill "$app_pid" 2>/dev/null || true; fi
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Keeps the screenshot that shows the failure.
fail() {
  local kept="${TMPDIR:-/tmp}/flashpic_e2e_failure.png"
  if [[ -n ${2:-} && -f $2 ]]; then cp "$2" "$kept" && echo "screenshot kept in $kept" >&2; fi
  echo "FAIL: $1" >&2
  exit 1
}

now_ms() { date +%s%3N; }
# Waits for a moment of the picture's twenty seconds: the program's own measured time, which
# the checks sample, not a wait for an answer.
wait_until_ms() {
  local left=$(($1 - $(now_ms)))
  if ((left > 0)); then sleep "$(printf '%d.%03d' $((left / 1000)) $((left % 1000)))"; fi
}

# shellcheck source=../lib/display.sh
source "$(dirname "$0")/../lib/display.sh"

start_display 71 140
export QT_QPA_PLATFORM=xcb
"$program" >"$work/flashpic.log" 2>&1 &
app_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1) ||
  fail "no window titled Form1"
# Without a window manager the client area starts at the window's own position.
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "$X,$Y $WIDTH x $HEIGHT" == "192,114 862 x 466" ]] ||
  fail "the window is at ($X, $Y), $WIDTH x $HEIGHT, not where it was designed"

readonly image_w=537 image_h=257
image_x=$((X + 248))
image_y=$((Y + 56))

shot() { import -display "$DISPLAY" -window root "$1"; }
pixel() { convert "$1" -crop "1x1+$2+$3" +repage -format '%[hex:p{0,0}]' info:; }
image_area() { convert "$1" -crop "${image_w}x${image_h}+${image_x}+${image_y}" +repage "$2"; }

# The colour of the window's bare client area, away from every control.
background() { pixel "$1" $((X + 10)) $((Y + 10)); }

# The picture's area shows nothing but the window's background.
is_bare() {
  local area="$work/area.png"
  image_area "$1" "$area"
  [[ $(convert "$area" -format %k info:) == 1 && $(pixel "$area" 0 0) == $(background "$1") ]]
}
expect_no_drawing() { is_bare "$1" || fail "$2: the picture's area is not bare background" "$1"; }

# The drawing as it shows in the picture's area: black and white only, with a fair share of
# black, and the dark body at its middle.
expect_drawing() {
  local file=$1 area="$work/area.png" colours mean
  ! is_bare "$file" || fail "$2: the picture is not on the screen" "$file"
  image_area "$file" "$area"
  colours=$(convert "$area" -format %c histogram:info:- | grep -cv -e '#000000' -e '#FFFFFF' || true)
  ((colours == 0)) || fail "$2: the picture's area holds colours other than black and white" "$file"
  mean=$(convert "$area" -format '%[fx:int(mean*1000)]' info:)
  ((mean > 400 && mean < 920)) || fail "$2: white share of the picture's area is $mean/1000" "$file"
  [[ $(pixel "$file" $((image_x + 282)) $((image_y + 130))) == 000000 ]] ||
    fail "$2: the dark body is not where the drawing has it" "$file"
}

# The window is painted once its background is neither the root's black nor white.
painted() {
  local bg
  shot "$work/start.png"
  bg=$(background "$work/start.png")
  [[ $bg != 000000 && $bg != FFFFFF ]]
}
wait_for 30 "the window's first painting" painted
expect_no_drawing "$work/start.png" "at start"

# Takes screenshots into $1 until the drawing shows.
drawing_shows() { shot "$1" && ! is_bare "$1"; }

click_button() {
  kill -0 "$app_pid" 2>/dev/null || fail "flashpic is no longer running"
  # No --sync: with the pointer already in place it would wait for a move that never comes.
  xdotool mousemove $((X + 336 + 37)) $((Y + 376 + 12)) click 1
  clicked=$(now_ms)
}

click_button
wait_for 15 "the drawing after the first click" drawing_shows "$work/shown.png"
expect_drawing "$work/shown.png" "after the first click"

wait_until_ms $((clicked + 17000))
shot "$work/still.png"
expect_drawing "$work/still.png" "17 s after the first click"

# Once the twenty seconds are over the window repaints without the picture.
wait_until_ms $((clicked + 20000))
drawing_gone() { shot "$work/after.png" && is_bare "$work/after.png"; }
wait_for 20 "the window without the picture after twenty seconds" drawing_gone

click_button
wait_for 15 "the drawing after the second click" drawing_shows "$work/again.png"
expect_drawing "$work/again.png" "after the second click"

# The program is still waiting; it ends with the display.
echo "PASS"
