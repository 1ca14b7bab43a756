#!/usr/bin/env bash
# The Debian package is reproducible: a clean build of the same source, in another folder and at
# another time, gives the same .deb, byte for byte, as the build under test. Otherwise a packager
# cannot check that a package was built from the source it names. On a difference it says which
# archive members and which files differ, and the programs' build ids.
#
# Usage: package_reproducible_test.sh path/to/build path/to/source CMAKE-ARGUMENTS...
#   CMAKE-ARGUMENTS configure the second build as the first was (generator, initial cache).
set -euo pipefail

build=$(realpath "${1:?usage: package_reproducible_test.sh path/to/build path/to/source ...}")
source_dir=$(realpath "${2:?usage: package_reproducible_test.sh path/to/build path/to/source ...}")
shift 2
for tool in cpack dpkg-deb ar cmp readelf git tar; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed" >&2 && exit 1; }
done

scratch=$(mktemp -d /tmp/pelmo-another-package.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
started=$SECONDS
log() { printf '[%3ds] %s\n' $((SECONDS - started)) "$*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

# The one .deb in folder $1.
the_deb() {
  local debs=("$1"/pelmo_*_"$(dpkg --print-architecture)".deb)
  [[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "expected one package in $1, found: $(ls "$1")"
  echo "${debs[0]}"
}

# The package of the build under test, as package_test.sh builds it.
cpack -G DEB -B "$scratch/first" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack could not build the package: $(cat "$scratch/cpack.log")"
first=$(the_deb "$scratch/first")
log "built $(basename "$first") from $build"

# The source as it stands, tracked or new, without anything built; with the same last commit
# (its history borrowed from the source's), as a clean clone of it has.
copy=$scratch/source
mkdir -p "$copy"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
  tar -C "$source_dir" --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -C "$copy" -xf -
[[ -f $copy/CMakePresets.json ]] || fail "could not copy the source from $source_dir"
if head=$(git -C "$source_dir" rev-parse --verify -q HEAD); then
  git -C "$copy" init -q
  echo "$(git -C "$source_dir" rev-parse --path-format=absolute --git-common-dir)/objects" \
    >"$copy/.git/objects/info/alternates"
  git -C "$copy" update-ref HEAD "$head"
fi

# Built in a folder of another name, with the package's command (docs/packaging.md); tests and
# benchmarks are not in the package.
(cmake -S "$copy" -B "$copy/out" "$@" -DBUILD_TESTING=OFF -DPELMO_BENCHMARKS=OFF &&
  cmake --build "$copy/out" && cmake --build "$copy/out" --target package) >"$scratch/build.log" 2>&1 ||
  { tail -n 30 "$scratch/build.log" >&2; fail "the second build failed"; }
second=$(the_deb "$copy/out")
log "built it again in $copy/out"

if cmp -s "$first" "$second"; then
  log "PASS: the same package, $(stat -c %s "$first") bytes, byte for byte"
  exit 0
fi

# What differs: the archive's members, then the files and the control data in them.
echo "two builds of the same source give different packages:" >&2
for side in first second; do
  mkdir -p "$scratch/$side.ar" && (cd "$scratch/$side.ar" && ar x "${!side}")
  dpkg-deb -R "${!side}" "$scratch/$side.tree"
done
diff <(ar tv "$first") <(ar tv "$second") >&2 || true
for member in "$scratch"/first.ar/*; do
  name=$(basename "$member")
  cmp -s "$member" "$scratch/second.ar/$name" || echo "  the member $name differs" >&2
done
diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") | head -n 40 >&2 || true
diff -r "$scratch/first.tree/DEBIAN" "$scratch/second.tree/DEBIAN" | sed "s|$scratch/||g" >&2 || true
diff -r -q --exclude=DEBIAN "$scratch/first.tree" "$scratch/second.tree" >"$scratch/files.diff" || true
sed "s|$scratch/||g" "$scratch/files.diff" >&2
# A program's build id is computed before the package's copy is stripped: one that differs
# alone says the unstripped programs did (a folder or time compiled in).
while read -r _ a _ b _; do
  [[ $(head -c 4 "$a") == $'\x7fELF' ]] || continue
  for file in "$a" "$b"; do
    echo "    ${file#"$scratch"/}: $(readelf -n "$file" | grep -o 'Build ID: .*')" >&2
  done
done < <(grep '^Files ' "$scratch/files.diff")
fail "the package is not reproducible (above)"
