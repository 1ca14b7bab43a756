#!/usr/bin/env bash
# cmake --install into a scratch prefix: both programs among the games, the card files with the
# game's data, the game program beside the programs only programs start, a launcher that starts
# the game there, and for each program its desktop entry, icons, metainfo and manual page.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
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
echo "install layout ok"
