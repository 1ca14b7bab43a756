#!/usr/bin/env bash
# The real d_pelmo as a native Wayland client of a headless weston, which has no keyboard and
# no pointer: wayland_player.py plays it through the accessibility bus alone. Qt's requests to
# the compositor (WAYLAND_DEBUG) must give the window the desktop entry's app id and make the
# game window the parent of every box. Twice: a whole game at output scale 1, and a deal and
# "close" at scale 2. Takes one to three minutes, longer on a busy machine.
#
# Usage: wayland_e2e.sh path/to/d_pelmo path/to/data-folder APP-ID
# PELMO_E2E_SHOTS=DIR keeps the compositor's screenshots in DIR.
set -euo pipefail

program=$(realpath "${1:?usage: wayland_e2e.sh path/to/d_pelmo path/to/data APP-ID}")
data=$(realpath "${2:?usage: wayland_e2e.sh path/to/d_pelmo path/to/data APP-ID}")
app_id=${3:?usage: wayland_e2e.sh path/to/d_pelmo path/to/data APP-ID}
here=$(cd "$(dirname "$0")" && pwd)

for tool in weston weston-screenshooter dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2 && exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  { echo "SKIP: python3-pyatspi is not installed" >&2 && exit 77; }
compgen -G '/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so' >/dev/null ||
  { echo "SKIP: Qt's Wayland platform (qt6-wayland) is not installed" >&2 && exit 77; }
# The accessibility bus needs a session bus of its own.
if [[ -z ${PELMO_E2E_SESSION:-} ]]; then
  exec env PELMO_E2E_SESSION=1 dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
shots=${PELMO_E2E_SHOTS:-$work/shots}
mkdir -p "$shots"
weston_pid='' bus_pid='' app_pid=''
started=$SECONDS
failed=
# shellcheck source=../lib/display.sh
source "$here/../lib/display.sh"
cleanup() {
  stop_processes "$app_pid" "$bus_pid" "$weston_pid"
  if [[ -n $failed && -z ${PELMO_E2E_SHOTS:-} ]]; then
    echo "screenshots and logs kept in $work" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
fail() {
  failed=1
  echo "FAIL: $1" >&2
  exit 1
}

# waits_for WHAT LIMIT_DS COMMAND...: runs the command every tenth of a second until it
# succeeds, or fails naming what never came.
waits_for() {
  local what=$1 limit=$2
  shift 2
  for _ in $(seq "$limit"); do
    "$@" && return 0
    sleep 0.1
  done
  fail "$what never came ($((limit / 10)) s)"
}

# Asks whether the launcher has taken the bus's name; asking the bus itself would start another.
a11y_bus_up() {
  [[ $(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null) == *"boolean true"* ]]
}

# Everything the clients of this test reach: a runtime folder of its own, so that the socket
# name never meets another run's.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=pelmo-$$
unset DISPLAY

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
bus_pid=$!
waits_for "the accessibility bus" 100 a11y_bus_up

# No fade-in from black to catch in the first screenshot, and no clock that changes them.
printf '[shell]\nstartup-animation=none\npanel-position=none\nbackground-color=0xff404040\n' \
  >"$work/weston.ini"

# start_weston SCALE: a headless compositor at that output scale. --debug lets
# weston-screenshooter take pictures; the pixman renderer gives it pixels to take.
start_weston() {
  if [[ -n $weston_pid ]]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  rm -f "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY.lock"
  weston --backend=headless-backend.so --use-pixman --debug --config="$work/weston.ini" \
    --idle-time=0 --socket="$WAYLAND_DISPLAY" --width=1280 --height=1024 --scale="$1" \
    >"$work/weston-$1.log" 2>&1 &
  weston_pid=$!
  waits_for "weston's socket" 200 test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
}

app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# play SCALE MODE: runs the game on a compositor at that scale, played by wayland_player.py in
# that mode, and waits for it to end by itself.
play() {
  local scale=$1 mode=$2 log=$work/game-$1.log status=0
  start_weston "$scale"
  (cd "$data" && LC_ALL=C.UTF-8 QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$program") 2>"$log" &
  app_pid=$!
  /usr/bin/python3 "$here/wayland_player.py" "$mode" "$data" "$log" "$app_id" "$shots/scale$scale" ||
    fail "the game at scale $scale was not played out"
  waits_for "the end of the program after the last answer" 100 app_ended
  wait "$app_pid" || status=$?
  app_pid=
  ((status == 0)) || fail "the program ended with status $status at scale $scale"
}

play 1 game
play 2 glance
echo "wayland_e2e: passed in $((SECONDS - started)) s with" \
  "$(find "$shots" -name '*.png' | wc -l) screenshots"
