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
for tool in Xvfb xdpyinfo xdotool xprop dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2 && exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  { echo "SKIP: python3-pyatspi is not installed" >&2 && exit 77; }
[[ -f /usr/share/qt6/translations/qtbase_nl.qm ]] ||
  { echo "SKIP: Qt's translations (qt6-translations-l10n) are not installed" >&2 && exit 77; }

if [[ -z ${PELMO_E2E_SESSION:-} ]]; then
  exec env PELMO_E2E_SESSION=1 dbus-run-session -- bash "$0" "$@"
fi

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
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
bus_pid=$!
sleep 1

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
