#!/usr/bin/env bash
# cmake --install into a scratch prefix: both programs among the games, the card files with the
# game's data, the game program beside the programs only programs start, a launcher that starts
# the game there, and for each program its desktop entry, icons, metainfo and manual page.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
scratch=$(mktemp -d)
trap 'rm -rf "$prefix" "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

game=example.c_seed_75146980.pelmo show=example.c_seed_75146980.flashpic
expected=(games/d_pelmo games/flashpic libexec/pelmo/d_pelmo share/games/pelmo/werte.txt
          share/games/pelmo/sorten.txt share/applications/$game.desktop
          share/applications/$show.desktop share/metainfo/$game.metainfo.xml
          share/metainfo/$show.metainfo.xml share/man/man6/d_pelmo.6.gz
          share/man/man1/flashpic.1.gz share/doc/pelmo/copyright share/doc/pelmo/changelog.gz)
for size in 16 24 32 48 64 128 256; do
  for id in $game $show; do expected+=("share/icons/hicolor/${size}x$size/apps/$id.png"); done
done
for file in "${expected[@]}"; do [ -f "$prefix/$file" ] || fail "missing: $file"; done
[ "$(cd "$prefix" && find . -type f | wc -l)" = "${#expected[@]}" ] ||
  fail "unexpected files: $(cd "$prefix" && find . -type f | sort)"
for program in games/d_pelmo games/flashpic libexec/pelmo/d_pelmo; do
  [ -x "$prefix/$program" ] || fail "not executable: $program"
done
# Each icon is the size its folder says.
for size in 16 256; do
  [ "$(identify -format %wx%h "$prefix/share/icons/hicolor/${size}x$size/apps/$game.png")" = \
    "${size}x$size" ] || fail "the ${size}px icon has another size"
done

# The launcher starts the game from its own folder, wherever it is started from, and the
# programs answer on the terminal without a display.
out=$(cd / && env -u DISPLAY "$prefix/games/d_pelmo" --version) || fail "d_pelmo --version failed"
[ "$out" = "d_pelmo 1.0" ] || fail "d_pelmo --version said: $out"
grep -q "^Exec=$prefix/games/d_pelmo\$" "$prefix/share/applications/$game.desktop" ||
  fail "the game's entry starts something else"
grep -q "^Path=$prefix/share/games/pelmo\$" "$prefix/share/applications/$game.desktop" ||
  fail "the game's entry starts in another folder"
grep -q "^Icon=$game\$" "$prefix/share/applications/$game.desktop" || fail "no icon in the entry"
# --- a prefix with a space and the other characters a desktop entry or a shell quote ---------

here=$(dirname "$(readlink -f "$0")")

# What GLib, as a desktop's launcher does, reads in entry $1 and starts from it, once the
# started process runs program $2, into the array seen: the program Exec names, Path, and the
# folder it runs in.
launched() {
  mapfile -d '' -t seen < <(QT_QPA_PLATFORM=offscreen env -u DISPLAY -u WAYLAND_DISPLAY \
    /usr/bin/python3 "$here/launch_entry.py" "$1" "$2")
  [ ${#seen[@]} = 3 ] || fail "GLib could not start $1"
}

# Both entries of the install in $1 pass Debian's validator without a word and start, through
# GLib, the installed programs: the game through its launcher, in the folder of its card files.
check_entries() {
  local root=$1 out
  out=$(desktop-file-validate "$root"/share/applications/*.desktop 2>&1) ||
    fail "desktop-file-validate found fault with the entries: $out"
  [ -z "$out" ] || fail "desktop-file-validate said: $out"
  launched "$root/share/applications/$game.desktop" "$root/libexec/pelmo/d_pelmo"
  [ "${seen[0]}" = "$root/games/d_pelmo" ] || fail "the game's entry starts ${seen[0]}"
  [ "${seen[1]}" = "$root/share/games/pelmo" ] || fail "the game's entry starts in ${seen[1]}"
  [ "${seen[2]}" = "$root/share/games/pelmo" ] || fail "the game ran in ${seen[2]}"
  out=$(cd / && env -u DISPLAY "${seen[0]}" --version) || fail "${seen[0]} --version failed"
  [ "$out" = "d_pelmo 1.0" ] || fail "${seen[0]} --version said: $out"
  launched "$root/share/applications/$show.desktop" "$root/games/flashpic"
  [ "${seen[0]}" = "$root/games/flashpic" ] || fail "flashpic's entry starts ${seen[0]}"
}

# Nothing of an install lands in the build folder: after one as root, nothing of root's stands
# in the way of the folder's owner. (ctest keeps its own log in Testing/.)
stamp=$scratch/stamp
touch "$stamp"
# No % in it: GLib's launcher will not load an entry whose program path holds one, though the
# entry writes it doubled as the format wants. (CMake takes no backslash in a path.)
spaced=$scratch/$'my games/it\'s $HOME & "quoted" (`x`)\ttab\nline/usr'
cmake --install "$build" --prefix "$spaced" >/dev/null
written=$(find "$build" -path "$build/Testing" -prune -o \( -newer "$stamp" -o -cnewer "$stamp" \) -print)
[ -z "$written" ] || fail "the install wrote into the build folder: $written"
check_entries "$spaced"
# --- Qt's options name files from the folder the game was started in ------------------------
# The launcher changes into the folder of the card files; a stylesheet named relative to the
# folder the player started in is still the one Qt reads. Qt warns once it has read one it
# cannot parse, and differently when it finds no such file.
mkdir "$scratch/home"
echo '} QPushButton {' >"$scratch/home/my.qss"
log=$scratch/stylesheet.log
(cd "$scratch/home" && QT_QPA_PLATFORM=offscreen exec "$spaced/games/d_pelmo" -stylesheet my.qss) \
  >"$log" 2>&1 &
game_pid=$!
until=$((SECONDS + 30))
until grep -q -e 'Could not parse application stylesheet' -e 'Failed to load file' "$log"; do
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended before it read a stylesheet: $(cat "$log")"
  ((SECONDS < until)) || fail "the game never read a stylesheet: $(cat "$log")"
  sleep 0.1
done
kill "$game_pid"
wait "$game_pid" || true
grep -q 'Could not parse application stylesheet' "$log" ||
  fail "the game did not read the stylesheet of the folder it was started in: $(cat "$log")"

# --- folders given absolute -------------------------------------------------------------------
# GNUInstallDirs lets a folder be absolute (-DCMAKE_INSTALL_LIBEXECDIR=/usr/lib/...): the
# launcher and the entries then name it as it is, not under the prefix. The install-time
# writer runs here as the install rules run it, with the game program and the card files put
# where such folders say.
absolute="$scratch/absolute folders"
install_written() {
  cmake -D "CMAKE_INSTALL_PREFIX=$absolute/usr" -D PELMO_INSTALL_GAMESDIR=games \
    -D "PELMO_INSTALL_GAMEDATADIR=$absolute/data/pelmo" \
    -D "PELMO_INSTALL_GAMEPROGRAMDIR=$absolute/lib/x86_64-linux-gnu/pelmo" -D "PELMO_ID=$1" \
    -D "PELMO_PROGRAM=$2" -D "template=$3" -D "dir=$4" -D "name=$5" -D "permissions=$6" \
    -P "$here/install_written.cmake" >/dev/null || fail "could not write $5"
}
install_written "$game" d_pelmo "$here/../../data/d_pelmo.in" games d_pelmo \
  'OWNER_READ;OWNER_WRITE;OWNER_EXECUTE;GROUP_READ;GROUP_EXECUTE;WORLD_READ;WORLD_EXECUTE'
install_written "$game" d_pelmo "$here/../../window/d_pelmo.desktop.in" share/applications \
  "$game.desktop" 'OWNER_READ;WORLD_READ'
mkdir -p "$absolute/lib/x86_64-linux-gnu/pelmo" "$absolute/data"
cp "$prefix/libexec/pelmo/d_pelmo" "$absolute/lib/x86_64-linux-gnu/pelmo/"
cp -r "$prefix/share/games/pelmo" "$absolute/data/"
launched "$absolute/usr/share/applications/$game.desktop" \
  "$absolute/lib/x86_64-linux-gnu/pelmo/d_pelmo"
[ "${seen[0]}" = "$absolute/usr/games/d_pelmo" ] || fail "the game's entry starts ${seen[0]}"
[ "${seen[1]}" = "$absolute/data/pelmo" ] || fail "the game's entry starts in ${seen[1]}"
[ "${seen[2]}" = "$absolute/data/pelmo" ] || fail "the launcher started the game in ${seen[2]}"
# No quoting lets an entry start a program whose path holds "=": such an install stops, saying so.
status=0
out=$(cmake -D "CMAKE_INSTALL_PREFIX=$scratch/a=b" -D PELMO_INSTALL_GAMESDIR=games \
  -D PELMO_INSTALL_GAMEDATADIR=share/games/pelmo -D PELMO_INSTALL_GAMEPROGRAMDIR=libexec/pelmo \
  -D "PELMO_ID=$game" -D PELMO_PROGRAM=d_pelmo -D "template=$here/../../window/d_pelmo.desktop.in" \
  -D dir=share/applications -D name=x.desktop -D permissions=OWNER_READ \
  -P "$here/install_written.cmake" 2>&1) || status=$?
if ((status == 0)) || [[ $out != *"whose path holds '='"* ]]; then
  fail "an entry was written for a program path with \"=\" (status $status): $out"
fi
[ ! -e "$scratch/a=b" ] || fail "an install with \"=\" in its prefix left files behind"
echo "install layout ok"
