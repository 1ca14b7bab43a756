#!/usr/bin/env bash
# The real d_pelmo with the Orca screen reader on a display of its own: orca_check.py plays with
# keys and reads Orca's debug log to check what Orca said (the trump after the deal, the hand,
# the card under the cursor, a card the computer laid, then the result and the replay question
# of the game played out). Orca speaks through speech-dispatcher into libao's null driver, so no
# sound card is needed. Takes about a minute.
#
# Usage: orca_e2e.sh path/to/d_pelmo path/to/data-folder
# PELMO_ORCA_LOG=FILE keeps Orca's debug log, and its standard error as FILE.out.
set -euo pipefail

program=$(realpath "${1:?usage: orca_e2e.sh path/to/d_pelmo path/to/data}")
data=$(realpath "${2:?usage: orca_e2e.sh path/to/d_pelmo path/to/data}")
here=$(cd "$(dirname "$0")" && pwd)
for tool in openbox orca; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2 && exit 77; }
done
# shellcheck source=../lib/accessibility.sh
source "$here/../lib/accessibility.sh"

work=$(mktemp -d)
xvfb_pid='' wm_pid='' bus_pid='' orca_pid='' app_pid=''
# shellcheck source=../lib/display.sh
source "$here/../lib/display.sh"
# shellcheck source=../lib/orca.sh
source "$here/../lib/orca.sh"
cleanup() {
  stop_orca
  stop_processes "$app_pid" "$bus_pid" "$wm_pid" "$xvfb_pid"
  if [[ -n ${PELMO_ORCA_LOG:-} ]]; then
    cp "$work/orca.log" "$PELMO_ORCA_LOG" 2>/dev/null || true
    cp "$work/orca.out" "$PELMO_ORCA_LOG.out" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { orca_fail "$1" 20; }

orca_home

start_display 151 160
start_accessibility_bus
start_wm || fail "the screen reader test needs openbox"
start_orca

(cd "$data" && QT_QPA_PLATFORM=xcb exec "$program") >"$work/game.log" 2>&1 &
app_pid=$!
/usr/bin/python3 "$here/orca_check.py" "$work/orca.log" "$data" || fail "Orca did not say it all"
