#!/usr/bin/env bash
# The real d_pelmo on a display of its own, under a window manager, played from the rules
# question to the replay question with the keyboard alone: keyboard_player.py reads the window
# over the accessibility bus, as a screen reader does, and sends only keys. Takes about a minute.
#
# Usage: keyboard_e2e.sh path/to/d_pelmo path/to/data-folder
set -euo pipefail

program=$(realpath "${1:?usage: keyboard_e2e.sh path/to/d_pelmo path/to/data}")
data=$(realpath "${2:?usage: keyboard_e2e.sh path/to/d_pelmo path/to/data}")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../lib/accessibility.sh
source "$here/../lib/accessibility.sh"

work=$(mktemp -d)
xvfb_pid='' wm_pid='' bus_pid='' app_pid=''
started=$SECONDS
# shellcheck source=../lib/display.sh
source "$here/../lib/display.sh"
cleanup() {
  stop_processes "$app_pid" "$bus_pid" "$wm_pid" "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $1" >&2
  echo "the game said: $(cat "$work/game.log" 2>/dev/null)" >&2
  exit 1
}

start_display 141 150
start_wm || fail "the keyboard test needs openbox"
start_accessibility_bus

(cd "$data" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$program") \
  >"$work/game.log" 2>&1 &
app_pid=$!
timeout 30 xdotool search --sync --onlyvisible --name '^Wil jij de spelregel lezen\?$' >/dev/null ||
  fail "no rules question"

/usr/bin/python3 "$here/keyboard_player.py" "$data" "$work/keys.log" || fail "the game was not played out"

# No to the replay question ends the program.
program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for 30 "the end of the program after No to another game" program_ended
status=0
wait "$app_pid" || status=$?
app_pid=
((status == 0)) || fail "the program ended with status $status"
echo "keyboard_e2e: a whole game in $(wc -l <"$work/keys.log") keys, $((SECONDS - started)) s:" \
  "$(sort "$work/keys.log" | uniq -c | awk '{printf "%s %s, ", $1, $2}')"
