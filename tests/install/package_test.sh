#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it into a scratch root (nothing is
# installed into the system) and checks what it holds; then starts the unpacked programs on a
# display of their own: the game through its launcher, answered No to the rules and closed,
# and flashpic.
#
# Usage: package_test.sh path/to/build path/to/data-folder
set -euo pipefail

build=$(realpath "${1:?usage: package_test.sh path/to/build path/to/data}")
data=$(realpath "${2:?usage: package_test.sh path/to/build path/to/data}")
for tool in cpack Xvfb; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2 && exit 77; }
done
for tool in dpkg dpkg-deb objdump ldd xdpyinfo xdotool xwininfo xprop import lintian appstreamcli \
  desktop-file-validate man; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2 && exit 1; }
done

work=$(mktemp -d)
xvfb_pid='' wm_pid='' app_pid=''
started=$SECONDS

# shellcheck source=../lib/display.sh
source "$(dirname "$0")/../lib/display.sh"

cleanup() {
  stop_processes "$app_pid" "$wm_pid" "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

log() { printf '[%3ds] %s\n' $((SECONDS - started)) "$*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

# --- the package ----------------------------------------------------------------------------

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  fail "cpack could not build the package: $(cat "$work/cpack.log")"
arch=$(dpkg --print-architecture)
debs=("$work"/out/pelmo_*_"$arch".deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] ||
  fail "expected one pelmo_VERSION_$arch.deb, cpack made: $(ls "$work/out")"
deb=${debs[0]}
log "built $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == pelmo ]] || fail "the package is called $(field Package)"
[[ $(field Architecture) == "$arch" ]] || fail "the package is for $(field Architecture)"
[[ $(field Section) == games ]] || fail "the package's section is $(field Section)"
[[ -n $(field Maintainer) && -n $(field Description) ]] || fail "no maintainer or description"
depends=$(field Depends)
# Qt opens its X11 platform plugin only at run time; nothing the programs link names it.
[[ ",$depends," == *[,\ ]qt6-qpa-plugins[,\ ]* ]] ||
  fail "the package does not depend on qt6-qpa-plugins: $depends"

# Exactly what the install rules put in place, under /usr, owned by root, programs executable
# and the rest not.
game=example.c_seed_75146980.pelmo show=example.c_seed_75146980.flashpic
declare -A expected=(
  [./usr/games/d_pelmo]=-rwxr-xr-x
  [./usr/games/flashpic]=-rwxr-xr-x
  [./usr/libexec/pelmo/d_pelmo]=-rwxr-xr-x
  [./usr/share/games/pelmo/werte.txt]=-rw-r--r--
  [./usr/share/games/pelmo/sorten.txt]=-rw-r--r--
  [./usr/share/applications/$game.desktop]=-rw-r--r--
  [./usr/share/applications/$show.desktop]=-rw-r--r--
  [./usr/share/metainfo/$game.metainfo.xml]=-rw-r--r--
  [./usr/share/metainfo/$show.metainfo.xml]=-rw-r--r--
  [./usr/share/man/man6/d_pelmo.6.gz]=-rw-r--r--
  [./usr/share/man/man1/flashpic.1.gz]=-rw-r--r--
  [./usr/share/doc/pelmo/copyright]=-rw-r--r--
  [./usr/share/doc/pelmo/changelog.gz]=-rw-r--r--
)
for size in 16 24 32 48 64 128 256; do
  for id in $game $show; do expected[./usr/share/icons/hicolor/${size}x$size/apps/$id.png]=-rw-r--r--; done
done
declare -A seen=()
while read -r mode owner _ _ _ path _; do
  [[ $owner == root/root ]] || fail "$path belongs to $owner"
  case $mode in
    d*) [[ $path == ./usr/* ]] || fail "unexpected folder $path" ;;
    *)
      [[ -n ${expected[$path]:-} ]] || fail "unexpected file $path"
      [[ $mode == "${expected[$path]}" ]] || fail "$path has mode $mode, not ${expected[$path]}"
      seen[$path]=1
      ;;
  esac
done < <(dpkg-deb -c "$deb")
for path in "${!expected[@]}"; do
  [[ -n ${seen[$path]:-} ]] || fail "the package lacks $path"
done
[[ $(field Recommends) == *qt6-translations-l10n* ]] ||
  fail "the package does not recommend Qt's translations: $(field Recommends)"
[[ $(field Recommends) == *qt6-wayland* ]] ||
  fail "the package does not recommend Qt's Wayland platform: $(field Recommends)"

# Debian's own checks of the package, its desktop entries and its metainfo: not one error or
# warning (notes are fine).
if command -v lintian >/dev/null; then
  lintian --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
  if grep -E '^(E|W): ' "$work/lintian.log"; then fail "lintian found fault with the package"; fi
  log "lintian: no error and no warning"
else
  fail "lintian is not installed"
fi

root=$work/root
dpkg-deb -x "$deb" "$root"
for file in werte.txt sorten.txt; do
  cmp -s "$root/usr/share/games/pelmo/$file" "$data/$file" || fail "$file differs from $data/$file"
done
appstreamcli validate --no-net --pedantic "$root"/usr/share/metainfo/*.xml >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli found fault with the metainfo: $(cat "$work/appstream.log")"
if grep -E '^ *(E|W): ' "$work/appstream.log"; then fail "appstreamcli warned"; fi
for page in man6/d_pelmo.6.gz man1/flashpic.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$root/usr/share/man/$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "the manual page $page has faults: $warnings"
done
for program in usr/games/d_pelmo usr/games/flashpic; do
  out=$(env -u DISPLAY "$root/$program" --help) || fail "$program --help failed"
  [[ $out == Usage:* ]] || fail "$program --help said: $out"
  status=0
  env -u DISPLAY "$root/$program" --bogus 2>"$work/err" || status=$?
  ((status == 2)) && [[ $(wc -l <"$work/err") == 1 ]] ||
    fail "$program --bogus ended with $status and said: $(cat "$work/err")"
done

# Every library a program links comes from a package the package depends on.
needed=()
for program in usr/games/flashpic usr/libexec/pelmo/d_pelmo; do
  libs=$(ldd "$root/$program")
  [[ $libs != *"not found"* ]] || fail "$program links a library that is missing: $libs"
  for lib in $(objdump -p "$root/$program" | awk '/NEEDED/ {print $2}'); do
    needed+=("$(awk -v lib="$lib" '$1 == lib {print $3}' <<<"$libs")")
  done
done
# With /usr merged, the loader's path and the one dpkg knows may differ by the /usr; one dpkg
# call for all, as each takes a while.
declare -A owner=()
while IFS= read -r line; do
  packages=${line%%: /*}
  package=${packages%%,*}
  owner[$(basename "${line##*: }")]=${package%%:*}
done < <(for path in "${needed[@]}"; do echo "/usr${path#/usr}" "${path#/usr}"; done |
         xargs dpkg -S 2>/dev/null || true)
for path in "${needed[@]}"; do
  package=${owner[$(basename "$path")]:-}
  [[ -n $package ]] || fail "no Debian package holds $path, which the programs link"
  [[ ",$depends," == *[,\ ]"$package"[,\ ]* ]] ||
    fail "the programs link $path from $package, which the package does not depend on: $depends"
done

# The desktop entries start what the package installed where it installed it.
entry_value() { sed -n "s/^$2=//p" "$root/usr/share/applications/$1.desktop"; }
[[ $(entry_value $game Exec) == /usr/games/d_pelmo ]] ||
  fail "the game's entry starts $(entry_value $game Exec)"
[[ $(entry_value $game Path) == /usr/share/games/pelmo ]] ||
  fail "the game's entry starts in $(entry_value $game Path)"
[[ $(entry_value $show Exec) == /usr/games/flashpic ]] ||
  fail "flashpic's entry starts $(entry_value $show Exec)"
for id in $game $show; do
  [[ $(entry_value $id Icon) == "$id" ]] || fail "$id.desktop names the icon $(entry_value $id Icon)"
done
complaints=$(desktop-file-validate "$root"/usr/share/applications/*.desktop 2>&1) ||
  fail "desktop-file-validate found fault with the desktop entries: $complaints"
[[ -z $complaints ]] || fail "desktop-file-validate said: $complaints"
log "the package holds the expected files"

# --- the unpacked programs on a display -------------------------------------------------------


# Openbox gives the windows title bars whose close box is clicked; without it the programs
# are ended another way.
have_wm=

await_window() {
  local title=$1 id
  id=$(timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1) ||
    fail "no window titled \"$title\" came up; the program said: $(cat "$work/app.log")"
  [[ -n $id ]] || fail "no window titled \"$title\" came up"
  echo "$id"
}

no_window() { [[ -z $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) ]]; }
window_gone() { wait_for 30 "the end of the window \"$1\"" no_window "$1"; }

focus() {
  if [[ -n $have_wm ]]; then
    xdotool windowactivate --sync "$1"
  else
    xdotool windowfocus --sync "$1"
  fi
}

# Screen origin of a window's client area, as "x y".
origin_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                           END {print x, y}'
}

# The colour of the screen pixel at ($1, $2) as RRGGBB.
pixel() {
  import -display "$DISPLAY" -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- |
    grep -o '#[0-9A-Fa-f]\{6\}' | head -n 1 | tr -d '#' | tr a-f A-F
}

# The running program is the unpacked one, started in folder $2.
check_process() {
  local exe cwd
  exe=$(readlink -f "/proc/$app_pid/exe") || fail "$1 is not running"
  [[ $exe == "$root/$1" ]] || fail "the running program is $exe, not $root/$1"
  if [[ -n ${2:-} ]]; then
    cwd=$(readlink -f "/proc/$app_pid/cwd")
    [[ $cwd == "$root/$2" ]] || fail "$1 runs in $cwd, not in $root/$2"
  fi
}

# Waits for the program to end and checks its exit status against $1.
program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
expect_exit() {
  local want=$1 status=0
  wait_for 30 "the end of the program after it was closed" program_ended
  wait "$app_pid" || status=$?
  app_pid=
  ((status == want)) || fail "the program ended with status $status, not $want"
}

start_display 51 59
start_wm || log "NOTE: no openbox, the programs are not closed by their close box"
log "display $DISPLAY"

# Started from a folder without card files: the launcher must find its own.
cd "$work"
QT_QPA_PLATFORM=xcb "$root/usr/games/d_pelmo" >"$work/app.log" 2>&1 &
app_pid=$!
win=$(await_window PELMO)
question='Wil jij de spelregel lezen?'
box=$(await_window "${question//\?/\\?}")
check_process usr/libexec/pelmo/d_pelmo usr/share/games/pelmo
focus "$box"
xdotool key n
window_gone "${question//\?/\\?}"

# Two bare spots of the table: green once the window has drawn itself.
read -r ox oy < <(origin_of "$win")
table_green() {
  [[ $(pixel $((ox + 300)) $((oy + 300))) == 008000 &&
     $(pixel $((ox + 480)) $((oy + 160))) == 008000 ]]
}
wait_for 30 "the green table" table_green
log "the game runs from the unpacked root and shows its green table"
# Read whole: grep -q would leave xprop writing into a closed pipe, which pipefail counts.
has_icon() { [[ $(xprop -id "$win" _NET_WM_ICON 2>/dev/null) == *'Icon (32 x 32)'* ]]; }
wait_for 30 "the game window's 32 x 32 icon" has_icon

if [[ -n $have_wm ]]; then
  click_close_box "$win"
  expect_exit 0
else
  # The game's own "close" button, and Yes to its question.
  xdotool mousemove $((ox + 944)) $((oy + 500)) click 1
  box=$(await_window 'Wil jij het programma sluiten\?')
  focus "$box"
  xdotool key y
  expect_exit 0
fi
log "the game ended when it was closed"

QT_QPA_PLATFORM=xcb "$root/usr/games/flashpic" >"$work/app.log" 2>&1 &
app_pid=$!
win=$(await_window Form1)
check_process usr/games/flashpic
if [[ -n $have_wm ]]; then
  click_close_box "$win"
  expect_exit 0
else
  kill -TERM "$app_pid"
  expect_exit 143
fi
log "flashpic showed its window and ended when it was closed"
log "PASS"
