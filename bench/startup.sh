#!/usr/bin/env bash
# Start-up time and peak memory of d_pelmo and flashpic against two yardsticks measured in the
# same run: bare_window, a stock Qt window with the game's controls, and empty_window, an empty
# Qt window. On a private Xvfb with no window manager.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR defaults to build/ at the top of the source tree, RUNS to 15. The two programs take
# turns, so a slow spell on the machine hits both alike; each is run once first to warm the disk
# cache and the font cache, and that run is not counted.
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
programs=(d_pelmo bare flashpic empty)
command -v Xvfb >/dev/null || {
  echo "startup.sh: Xvfb is not installed" >&2
  exit 1
}

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "startup.sh: $*" >&2
  exit 1
}
# shellcheck source=../tests/lib/display.sh
source "$root/tests/lib/display.sh"
start_display "$first_display" $((first_display + 19))
display=$DISPLAY
# Both programs see the same environment: the X11 platform, no stray debugging or styling.
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_DEBUG_PLUGINS QT_LOGGING_RULES QT_STYLE_OVERRIDE QT_SCALE_FACTOR

# One measurement: appends "startup_ms maxrss_kib" to the program's results file.
measure() {
  local name=$1 line
  case $name in
    d_pelmo) line=$(cd "$root/data" && "$probe" -q PELMO "$game") ;;
    bare) line=$(cd "$work" && "$probe" -q BARE "$bare") ;;
    flashpic) line=$(cd "$work" && "$probe" -q Form1 "$flashpic") ;;
    empty) line=$(cd "$work" && "$probe" -q EMPTY "$empty") ;;
  esac
  if [[ ! $line =~ ^startup_ms=([0-9.]+)\ maxrss_kib=([0-9]+)$ ]]; then
    echo "startup.sh: unexpected probe output for $name: $line" >&2
    exit 1
  fi
  echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}" >>"$work/$name.txt"
}

echo "Display $display, $runs runs each, build $build" >&2
# Other work on the machine stretches both programs' times alike and so flattens the ratio.
load_before=$(cut -d' ' -f1 /proc/loadavg)
for name in "${programs[@]}"; do measure "$name"; done
for name in "${programs[@]}"; do rm -f "$work/$name.txt"; done
for ((i = 1; i <= runs; ++i)); do
  for name in "${programs[@]}"; do measure "$name"; done
  printf '.' >&2
done
echo >&2

# "median min max" of a column of numbers; an even count's median is the mean of the middle two.
stats() {
  sort -g | awk '{ v[NR] = $1 }
    END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR] }'
}

declare -A ms_med ms_min ms_max rss_med
for name in "${programs[@]}"; do
  file=$work/$name.txt
  read -r "ms_med[$name]" "ms_min[$name]" "ms_max[$name]" < <(cut -d' ' -f1 "$file" | stats)
  read -r "rss_med[$name]" _ _ < <(cut -d' ' -f2 "$file" | stats)
done

printf '%-12s %12s %10s %10s %14s\n' program "start-up ms" min max "peak RSS MiB"
for name in "${programs[@]}"; do
  label=$name
  [[ $name == bare || $name == empty ]] && label=${name}_window
  awk -v n="$label" -v med="${ms_med[$name]}" -v lo="${ms_min[$name]}" -v hi="${ms_max[$name]}" \
    -v rss="${rss_med[$name]}" \
    'BEGIN { printf "%-12s %12.1f %10.1f %10.1f %14.1f\n", n, med, lo, hi, rss / 1024 }'
done
ratio() {
  awk -v a="${ms_med[$1]}" -v b="${ms_med[$2]}" -v ra="${rss_med[$1]}" -v rb="${rss_med[$2]}" \
    -v what="$1/$2_window" \
    'BEGIN { printf "ratio %-24s start-up %.2f, memory %.2f\n", what ":", a / b, ra / rb }'
}
ratio d_pelmo bare
ratio d_pelmo empty
ratio flashpic empty
echo "load average (1 min) before/after: $load_before / $(cut -d' ' -f1 /proc/loadavg)"
