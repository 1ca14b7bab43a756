#!/usr/bin/env bash
# cmake --install into a scratch prefix: both programs, the card files beside the game, a
# launcher that starts the game there, and a desktop entry for each program.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/d_pelmo bin/flashpic libexec/pelmo/d_pelmo libexec/pelmo/werte.txt \
            libexec/pelmo/sorten.txt share/applications/d_pelmo.desktop \
            share/applications/flashpic.desktop; do
  [ -e "$prefix/$file" ] || { echo "missing: $file"; exit 1; }
done
for program in bin/d_pelmo bin/flashpic libexec/pelmo/d_pelmo; do
  [ -x "$prefix/$program" ] || { echo "not executable: $program"; exit 1; }
done
unexpected=$(cd "$prefix" && find . -type f | grep -vE '^\./(bin|libexec/pelmo|share/applications)/' || true)
[ -z "$unexpected" ] || { echo "unexpected files: $unexpected"; exit 1; }

# The launcher changes into the folder with the card files before it starts the game.
here=$(dirname "$(readlink -f "$prefix/bin/d_pelmo")")
target=$(cd "$here/$(sed -n 's|^cd "\$here/\(.*\)" .*|\1|p' "$prefix/bin/d_pelmo")" && pwd)
[ "$target" = "$(cd "$prefix/libexec/pelmo" && pwd)" ] || { echo "launcher goes to $target"; exit 1; }
[ -f "$target/werte.txt" ] && [ -f "$target/sorten.txt" ]
grep -q '^Exec=' "$prefix/share/applications/d_pelmo.desktop"
grep -q '^Path=' "$prefix/share/applications/d_pelmo.desktop"
echo "install layout ok"
