#!/usr/bin/env bash
# The site is reproducible: a clean build of the same source, in another folder and at another
# time, gives the same files, byte for byte, as the site already built. Otherwise every redeploy
# of an unchanged game would be a new version that every installed player fetches whole.
#   reproducible_test.sh SOURCE-DIR SITE-DIR
set -euo pipefail
source_dir=$1
site=$2
[[ -f $site/sw.js ]] || { echo "no site built in $site (cmake --build --preset web)" >&2 && exit 1; }
scratch=$(mktemp -d /tmp/pelmo-another-build.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# The source as it stands, tracked or new, without anything built or installed.
copy=$scratch/source
mkdir -p "$copy"
# (A file deleted but not yet committed is left out.)
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
  tar -C "$source_dir" --null -T - --ignore-failed-read -cf - 2>/dev/null | tar -C "$copy" -xf -
[[ -f $copy/CMakePresets.json ]] || { echo "could not copy the source from $source_dir" >&2 && exit 1; }

(cd "$copy" && cmake --preset web >/dev/null && cmake --build --preset web >"$scratch/build.log" 2>&1) ||
  { tail -n 30 "$scratch/build.log" >&2; echo "the second build failed" >&2; exit 1; }

if diff -r -q "$site" "$copy/build-web/site"; then
  echo "the same $(find "$site" -type f | wc -l) files, byte for byte"
else
  echo "two builds of the same source differ (above): the site is not reproducible" >&2
  exit 1
fi
