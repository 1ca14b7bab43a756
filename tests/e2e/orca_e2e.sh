#!/usr/bin/env bash
# The real d_pelmo with the Orca screen reader on a display of its own: orca_check.py plays with
# keys and reads Orca's debug log to check what Orca said (the trump after the deal, the hand,
# the card under the cursor, a card the computer laid, then the result and the replay question
# of the game played out). Orca speaks through speech-dispatcher into libao's null driver, so no
# sound card is needed. Takes about a minute.
#
# Usage: orca_e2e.sh path/to/d_pelmo path/to/data-folder
# PELMO_ORCA_LOG=FILE keeps Orca's debug log.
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
cleanup() {
  # Orca may wait on speech-dispatcher and not hear a polite request to end; the dispatcher
  # leaves the session, so it is found by the socket in our folder.
  if [[ -n $orca_pid ]]; then
    kill -9 "$orca_pid" 2>/dev/null || true
    { wait "$orca_pid"; } 2>/dev/null || true
  fi
  pkill -f "speech-dispatcher.*$work" 2>/dev/null || true
  stop_processes "$app_pid" "$bus_pid" "$wm_pid" "$xvfb_pid"
  [[ -z ${PELMO_ORCA_LOG:-} ]] || cp "$work/orca.log" "$PELMO_ORCA_LOG" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $1" >&2
  # Another Orca started with --replace, in the same session or not, ends ours.
  [[ -z $orca_pid ]] || kill -0 "$orca_pid" 2>/dev/null || echo "Orca no longer runs" >&2
  echo "Orca said:" >&2
  grep 'SPEECH OUTPUT' "$work/orca.log" 2>/dev/null | tail -n 20 | sed 's/^/  /' >&2 || true
  exit 1
}

# A home of its own: speech-dispatcher speaks into libao's null driver, and Orca starts with
# braille off and a debug log written line by line.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME/.config/speech-dispatcher" "$work/run" "$work/orca"
chmod 700 "$work/run"
echo "default_driver=null" >"$HOME/.libao"
printf '%s\n' 'Include "/etc/speech-dispatcher/speechd.conf"' 'AudioOutputMethod "libao"' \
  >"$HOME/.config/speech-dispatcher/speechd.conf"
cat >"$work/orca/user-settings.conf" <<'JSON'
{"general": {"enableBraille": false, "enableBrailleMonitor": false, "enableSpeech": true,
             "profile": ["Default", "default"], "activeProfile": ["Default", "default"],
             "startingProfile": ["Default", "default"]},
 "profiles": {"default": {"profile": ["Default", "default"]}},
 "pronunciations": {}, "keybindings": {}}
JSON
cat >"$work/orca/orca-customizations.py" <<'PY'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
PY

start_display 151 160
start_accessibility_bus
start_wm || fail "the screen reader test needs openbox"
# Orca ends every other Orca of the user as it starts (--replace) or will not start beside
# one: the user's own screen reader, or Orca of another test run. In a process namespace of
# its own it sees none of them, and ends with the namespace.
alone=()
if unshare --pid --fork --mount-proc --kill-child true 2>/dev/null; then
  alone=(unshare --pid --fork --mount-proc --kill-child)
fi
"${alone[@]}" orca -u "$work/orca" --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 &
orca_pid=$!
orca_speaks() {
  kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended before it spoke: $(tail -n 5 "$work/orca.out")"
  grep -q "SPEECH OUTPUT: .Screen reader on" "$work/orca.log" 2>/dev/null
}
wait_for 60 "Orca's \"Screen reader on\" in its debug log" orca_speaks

(cd "$data" && QT_QPA_PLATFORM=xcb exec "$program") >"$work/game.log" 2>&1 &
app_pid=$!
/usr/bin/python3 "$here/orca_check.py" "$work/orca.log" "$data" || fail "Orca did not say it all"
