#!/usr/bin/env bash
# Installs the build in BUILD into a temporary prefix, moves the prefix, runs
# the installed game from an unrelated folder for a few frames, and validates
# the installed desktop entry and AppStream metadata.
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/first" >/dev/null
# A prefix can move: the game finds its resources from its own place.
mv "$work/first" "$work/prefix"
prefix="$work/prefix"
for f in bin/purrvale bin/purrvale-save share/purrvale/CsvFiles/CatData_Cat.csv share/purrvale/sprites.tsv \
         share/applications/purrvale.desktop share/metainfo/example.purrvale.Purrvale.metainfo.xml \
         share/icons/hicolor/256x256/apps/purrvale.png; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
mkdir -p "$work/elsewhere" "$work/data"
cd "$work/elsewhere"
PURRVALE_LOG=debug "$prefix/bin/purrvale" --headless --frames 5 --data-dir "$work/data" >"$work/run.log" 2>&1 || {
  echo "the installed game failed:"; cat "$work/run.log"; exit 1; }
# It started from the installed resources, not the build tree's.
grep -qF "resources from $prefix/share/purrvale" "$work/run.log" || {
  echo "the installed game did not use its own resources:"; grep "resources from" "$work/run.log"; exit 1; }
[ -s "$work/data/UDataItem.bin" ] || { echo "the installed game saved no player state"; cat "$work/run.log"; exit 1; }
desktop-file-validate "$prefix/share/applications/purrvale.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/example.purrvale.Purrvale.metainfo.xml"
