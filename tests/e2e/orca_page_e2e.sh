#!/usr/bin/env bash
# The page in Firefox ESR with the Orca screen reader on a display of its own, Orca left in its
# default mode: orca_page_check.py plays with keys and reads Orca's debug log to check what Orca
# said (the rules question as the page opens, the trump and the hand after "Start", the card
# under the cursor, every card the computer laid, then the result of the game played out). Orca
# speaks through speech-dispatcher into libao's null driver, so no sound card is needed. RUNS
# games (one by default) follow each other, each after the page's own "Opnieuw starten".
#
# Usage: orca_page_e2e.sh SITE-FOLDER [RUNS]
# PELMO_ORCA_LOG=FILE keeps Orca's debug log, its standard error as FILE.out and Firefox's
# output as FILE.firefox.
set -euo pipefail

site=$(realpath "${1:?usage: orca_page_e2e.sh SITE-FOLDER [RUNS]}")
runs=${2:-1}
here=$(cd "$(dirname "$0")" && pwd)
for tool in openbox orca firefox-esr; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2 && exit 77; }
done
[[ -f $site/index.html ]] || { echo "SKIP: no page built in $site" >&2 && exit 77; }
# shellcheck source=../lib/accessibility.sh
source "$here/../lib/accessibility.sh"

work=$(mktemp -d)
xvfb_pid='' wm_pid='' bus_pid='' orca_pid='' server_pid='' browser_pid=''
# shellcheck source=../lib/display.sh
source "$here/../lib/display.sh"
# shellcheck source=../lib/orca.sh
source "$here/../lib/orca.sh"
stop_browser() {
  if [[ -n $browser_pid ]]; then
    kill "$browser_pid" 2>/dev/null || true
    { wait "$browser_pid"; } 2>/dev/null || true
    browser_pid=''
  fi
}
cleanup() {
  stop_browser
  stop_orca
  stop_processes "$server_pid" "$bus_pid" "$wm_pid" "$xvfb_pid"
  if [[ -n ${PELMO_ORCA_LOG:-} ]]; then
    cp "$work/orca.log" "$PELMO_ORCA_LOG" 2>/dev/null || true
    cp "$work/orca.out" "$PELMO_ORCA_LOG.out" 2>/dev/null || true
    cp "$work/firefox.log" "$PELMO_ORCA_LOG.firefox" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { orca_fail "$1" 30; }

orca_home

# The site on a free port of this machine.
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 "$here/../../tools/serve-web" "$site" --port "$port" >"$work/server.log" 2>&1 &
server_pid=$!
server_answers() {
  /usr/bin/python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=5)' \
    "http://127.0.0.1:$port/index.html" 2>/dev/null
}
wait_for 30 "the page's server" server_answers

start_display 171 180
start_accessibility_bus
start_wm || fail "the screen reader test needs openbox"
start_orca

# Firefox shows its accessibility tree only when told the desktop has one; a fresh profile,
# without first-run pages, so that the page is the first thing Orca meets.
profile=$work/profile
mkdir -p "$profile"
cat >"$profile/user.js" <<'PREFS'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.startup.firstrunSkipsHomepage", true);
user_pref("startup.homepage_welcome_url", "");
user_pref("startup.homepage_welcome_url.additional", "");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.firstRunURL", "");
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("app.update.enabled", false);
user_pref("browser.translations.automaticallyPopup", false);
PREFS
GNOME_ACCESSIBILITY=1 MOZ_ENABLE_WAYLAND=0 firefox-esr --no-remote --profile "$profile" \
  "http://127.0.0.1:$port/index.html" >"$work/firefox.log" 2>&1 &
browser_pid=$!
/usr/bin/python3 "$here/orca_page_check.py" "$work/orca.log" "$runs" "http://127.0.0.1:$port/index.html" ||
  fail "Orca did not say it all"
