#!/usr/bin/env bash
# The real d_pelmo on a display of its own, once for each language: the question box's buttons
# read Ja/Nee under nl_NL.UTF-8, Ja/Nein under de_DE.UTF-8 and Yes/No under C.UTF-8 (read over
# the accessibility bus), and the language's own letter for Yes answers it.
#
# Usage: locale_e2e.sh path/to/d_pelmo path/to/data-folder
set -euo pipefail

program=$(realpath "${1:?usage: locale_e2e.sh path/to/d_pelmo path/to/data}")
data=$(realpath "${2:?usage: locale_e2e.sh path/to/d_pelmo path/to/data}")
here=$(cd "$(dirname "$0")" && pwd)
[[ -f /usr/share/qt6/translations/qtbase_nl.qm ]] ||
  { echo "SKIP: Qt's translations (qt6-translations-l10n) are not installed" >&2 && exit 77; }
# shellcheck source=../lib/accessibility.sh
source "$here/../lib/accessibility.sh"

work=$(mktemp -d)
xvfb_pid='' wm_pid='' bus_pid='' app_pid=''
# shellcheck source=../lib/display.sh
source "$here/../lib/display.sh"
cleanup() {
  stop_processes "$app_pid" "$bus_pid" "$wm_pid" "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $1" >&2
  exit 1
}

start_display 161 170
start_wm || true
start_accessibility_bus

for language in "nl_NL.UTF-8 Ja Nee j" "de_DE.UTF-8 Ja Nein j" "C.UTF-8 Yes No y"; do
  read -r locale yes no key <<<"$language"
  (cd "$data" && LANG=$locale LC_ALL=$locale QT_QPA_PLATFORM=xcb \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$program") >"$work/game.log" 2>&1 &
  app_pid=$!
  /usr/bin/python3 "$here/box_language.py" "$yes" "$no" "$key" ||
    fail "under $locale: $(cat "$work/game.log")"
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=
done
