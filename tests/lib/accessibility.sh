# Sourced by the scripts that read the game over the accessibility bus, before anything else
# they do, with the script's own arguments: "$0" "$@".
#
# Skips the test (status 77) when a tool is missing; otherwise runs the script again inside a
# session bus of its own, which the accessibility bus needs. Then start_accessibility_bus (after
# start_display) starts the bus and sets bus_pid.
for tool in Xvfb xdpyinfo xdotool xprop dbus-run-session /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2 && exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  { echo "SKIP: python3-pyatspi is not installed" >&2 && exit 77; }
if [[ -z ${PELMO_E2E_SESSION:-} ]]; then
  exec env PELMO_E2E_SESSION=1 dbus-run-session -- bash "$0" "$@"
fi

start_accessibility_bus() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
  bus_pid=$!
  sleep 1
}
