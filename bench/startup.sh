#!/usr/bin/env bash
# Start-up time and peak memory of d_pelmo and flashpic against two yardsticks measured in the
# same run: bare_window, a stock Qt window with the game's controls, and empty_window, an empty
# Qt window. On private Xvfb displays with no window manager, in two sessions:
#
#   no bus       no session bus (D-Bus may autolaunch one through X, as it does without a desktop)
#   session bus  a private session bus with the accessibility bus launcher running, as a desktop
#                session starts it at login; Qt's accessibility bridge then connects at start-up
#
#   bench/startup.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR defaults to build/ at the top of the source tree, RUNS to 15. The programs take
# turns, in one session and then the other, so a slow spell on the machine hits all alike; each
# is run once first to warm the disk cache and the font cache, and that run is not counted.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-15}
first_display=80

if ! [[ $runs =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [BUILD_DIR] [RUNS]" >&2
  exit 2
fi
if [[ ! -d $build ]]; then
  echo "startup.sh: no build folder $build" >&2
  exit 1
fi
build=$(cd "$build" && pwd)
# A program in the build folder: in bin/ where the build gathers them, else where its own
# folder's build put it.
built() {
  local candidate
  for candidate in "$build/bin/$1" "$build/$2/$1"; do
    if [[ -x $candidate ]]; then
      echo "$candidate"
      return 0
    fi
  done
  echo "startup.sh: $1 is missing from $build; build it first:" >&2
  echo "  cmake --build $build --target d_pelmo bare_window startup_probe" >&2
  return 1
}
probe=$(built startup_probe bench)
bare=$(built bare_window bench)
empty=$(built empty_window bench)
game=$(built d_pelmo .)
flashpic=$(built flashpic flashpic)

work=$(mktemp -d)
xvfb_pids=()
bus_pid=
launcher_pid=
cleanup() {
  local pid
  for pid in "$launcher_pid" "$bus_pid" "${xvfb_pids[@]}"; do
    if [[ -n $pid ]]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "startup.sh: $*" >&2
  exit 1
}
for tool in Xvfb dbus-daemon /usr/libexec/at-spi-bus-launcher xprop; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
# shellcheck source=../tests/lib/display.sh
source "$root/tests/lib/display.sh"
# One display a session: the accessibility bus launcher marks its display's root window, and
# the session without a bus must not see that mark.
xvfb_pid=
start_display "$first_display" $((first_display + 19))
xvfb_pids+=("$xvfb_pid")
nobus_display=$DISPLAY
start_display "$first_display" $((first_display + 19))
xvfb_pids+=("$xvfb_pid")
bus_display=$DISPLAY

# Every program sees the same environment: the X11 platform, no stray debugging or styling.
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_DEBUG_PLUGINS QT_LOGGING_RULES QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_ACCESSIBILITY
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

# The private session bus, then the accessibility bus launcher on it, which publishes the
# accessibility bus's address on the display's root window once that bus runs.
dbus-daemon --session --nofork --print-address=3 3>"$work/bus.address" >/dev/null 2>&1 &
bus_pid=$!
for _ in $(seq 100); do
  [[ -s $work/bus.address ]] && break
  sleep 0.05
done
[[ -s $work/bus.address ]] || fail "the session bus never printed its address"
bus_address=$(head -n 1 "$work/bus.address")
DISPLAY=$bus_display DBUS_SESSION_BUS_ADDRESS=$bus_address \
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
for _ in $(seq 100); do
  [[ $(DISPLAY=$bus_display xprop -root AT_SPI_BUS 2>/dev/null) == *unix:* ]] && break
  sleep 0.05
done
[[ $(DISPLAY=$bus_display xprop -root AT_SPI_BUS 2>/dev/null) == *unix:* ]] ||
  fail "the accessibility bus never appeared on $bus_display: $(cat "$work/launcher.log")"

sessions=(nobus bus)
programs=(d_pelmo bare flashpic empty)

# One measurement: appends "startup_ms maxrss_kib" to the program's results file for the session.
measure() {
  local session=$1 name=$2 line
  local -a env=(env DISPLAY="$nobus_display")
  [[ $session == bus ]] && env=(env DISPLAY="$bus_display" DBUS_SESSION_BUS_ADDRESS="$bus_address")
  case $name in
    d_pelmo) line=$(cd "$root/data" && "${env[@]}" "$probe" -q PELMO "$game") ;;
    bare) line=$(cd "$work" && "${env[@]}" "$probe" -q BARE "$bare") ;;
    flashpic) line=$(cd "$work" && "${env[@]}" "$probe" -q Form1 "$flashpic") ;;
    empty) line=$(cd "$work" && "${env[@]}" "$probe" -q EMPTY "$empty") ;;
  esac
  if [[ ! $line =~ ^startup_ms=([0-9.]+)\ maxrss_kib=([0-9]+)$ ]]; then
    echo "startup.sh: unexpected probe output for $name ($session): $line" >&2
    exit 1
  fi
  echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}" >>"$work/$session-$name.txt"
}

# One round: every program once in each session.
round() {
  local session name
  for session in "${sessions[@]}"; do
    for name in "${programs[@]}"; do measure "$session" "$name"; done
  done
}

echo "Displays $nobus_display (no bus) and $bus_display (session bus), $runs runs each," \
  "build $build" >&2
# Other work on the machine stretches all programs' times alike and so flattens the ratio.
load_before=$(cut -d' ' -f1 /proc/loadavg)
round
rm -f "$work"/*-*.txt
for ((i = 1; i <= runs; ++i)); do
  round
  printf '.' >&2
done
echo >&2

# "median min max" of a column of numbers; an even count's median is the mean of the middle two.
stats() {
  sort -g | awk '{ v[NR] = $1 }
    END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR] }'
}

declare -A ms_med ms_min ms_max rss_med
for session in "${sessions[@]}"; do
  for name in "${programs[@]}"; do
    key=$session-$name
    file=$work/$key.txt
    read -r "ms_med[$key]" "ms_min[$key]" "ms_max[$key]" < <(cut -d' ' -f1 "$file" | stats)
    read -r "rss_med[$key]" _ _ < <(cut -d' ' -f2 "$file" | stats)
  done
done

declare -A session_label=([nobus]="no bus" [bus]="session bus")
printf '%-12s %-12s %12s %10s %10s %14s\n' program session "start-up ms" min max "peak RSS MiB"
for name in "${programs[@]}"; do
  label=$name
  [[ $name == bare || $name == empty ]] && label=${name}_window
  for session in "${sessions[@]}"; do
    key=$session-$name
    awk -v n="$label" -v s="${session_label[$session]}" -v med="${ms_med[$key]}" \
      -v lo="${ms_min[$key]}" -v hi="${ms_max[$key]}" -v rss="${rss_med[$key]}" \
      'BEGIN { printf "%-12s %-12s %12.1f %10.1f %10.1f %14.1f\n", n, s, med, lo, hi, rss / 1024 }'
  done
done
ratio() {
  local session
  for session in "${sessions[@]}"; do
    awk -v a="${ms_med[$session-$1]}" -v b="${ms_med[$session-$2]}" \
      -v ra="${rss_med[$session-$1]}" -v rb="${rss_med[$session-$2]}" \
      -v what="$1/$2_window, ${session_label[$session]}:" \
      'BEGIN { printf "ratio %-36s start-up %.2f, memory %.2f\n", what, a / b, ra / rb }'
  done
}
ratio d_pelmo bare
ratio d_pelmo empty
ratio flashpic empty
echo "load average (1 min) before/after: $load_before / $(cut -d' ' -f1 /proc/loadavg)"
