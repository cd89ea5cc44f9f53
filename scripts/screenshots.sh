#!/usr/bin/env bash
# Draws the README's screenshots with the game itself, headless, into docs/: the main menu, the
# game selection, a level selection and each game in play (by its stored solution).
# Usage: scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" --target physics-trio assets >/dev/null
game="$build/physics-trio"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs

# shot NAME FRAMES [OPTIONS...]: a fresh data folder each time, so nothing carries over.
shot() {
  local name=$1 frames=$2
  shift 2
  rm -rf "$work/data"
  "$game" --headless --quiet --lang en --data-dir "$work/data" --frames "$frames" \
    --screenshot "docs/$name.png" "$@"
  echo "docs/$name.png"
}
# Taps, as a player's mouse makes them: Play, then the centred card.
printf '0.20 down 1 334 230\n0.30 up 1 334 230\n' >"$work/play.replay"
printf '0.20 down 1 334 230\n0.30 up 1 334 230\n0.60 down 1 240 175\n0.70 up 1 240 175\n' >"$work/levels.replay"

shot main_menu 30
shot game_select 40 --replay "$work/play.replay"
shot level_select 60 --replay "$work/levels.replay"
# Each game in play, its stored solution partway through: a pile going up, pieces on the
# move, a lit chain.
while read -r g level frames; do
  if [ -f "levels/solutions/$g/level_$(printf %02d "$level").txt" ]; then
    shot "game_$g" "$frames" --autoplay "$g" "$level"
  else
    shot "game_$g" 30 --level "$g" "$level"
  fi
done <<'LIST'
balance 6 480
red 5 90
light 3 200
LIST
