# Sourced by the scripts that read the game over the accessibility bus, before anything else
# they do, with the script's own arguments: "$0" "$@".
#
# Skips the test (status 77) when a tool is missing; otherwise runs the script again inside a
# session bus of its own, which the accessibility bus needs. Then start_accessibility_bus (after
# start_display, which brings the waiting helpers) starts the bus, waits until it answers and
# sets bus_pid.
for tool in Xvfb xdpyinfo xdotool xprop dbus-run-session dbus-send \
  /usr/libexec/at-spi-bus-launcher; do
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
  wait_for 30 "the accessibility bus" accessibility_bus_answers
}

# Our launcher has taken its name on the session bus (asked first, as a call to the name
# would start another launcher) and the bus it launched answers.
accessibility_bus_answers() {
  local address
  [[ $(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null) == *true* ]] || return 1
  address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>/dev/null) || return 1
  dbus-send --bus="${address// /}" --print-reply --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.GetId >/dev/null 2>&1
}
