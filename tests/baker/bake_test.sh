#!/usr/bin/env bash
# usage: bake_test.sh CHECKOUT
# Bakes a small atlas in a copy of the sources, and checks that only what changed is made again.
set -euo pipefail
checkout=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cp -r "$checkout/assets" "$checkout/tools" "$root"
art=$root/assets/art/probe
atlas=$root/build/assets/atlases/probe
mkdir "$art"

bake() { GORVEX_BAKE_CACHE='' "$checkout/build/baker/gorvex-baker" --root "$root" --only atlases/probe 2>&1; }
square() { echo "<svg width='20' height='20'><rect x='5' y='6' width='4' height='4' fill='$2'/></svg>" >"$art/$1.svg"; }
expect() { [[ $3 == $2 ]] || { echo "$1: expected $2, got: $3"; exit 1; }; }

square one '#FF0000'
square two '#00FF00'
expect "a first bake" "*3 jobs run*" "$(bake)"
expect "clear margins are trimmed" '*"size": ?20, 20?, "trim": ?4.5, 5.5, 5, 5?*' "$(cat "$atlas.json")"
expect "no change, no work" "" "$(bake)"

square two '#0000FF'
expect "one sprite and its atlas" "*2 jobs run*" "$(bake)"

cp "$atlas.png" "$root/before.png"
rm -r "$root/build"
expect "a bake from nothing" "*3 jobs run*" "$(bake)"
cmp "$atlas.png" "$root/before.png"

square two 'url(#missing)'
expect "a bad source fails by name" "*probe/two.svg*#missing*failed" "$(bake || echo failed)"

rm -r "$art"
expect "stale outputs go" "*2 removed" "$(bake)"
[[ ! -e $atlas.png ]]
