#!/usr/bin/env bash
# Draws the README's screenshots with the game itself, headless, into docs/: the main menu, the
# game selection, a level selection and the first level of each game (played by its stored
# solution when there is one). Usage: scripts/screenshots.sh [BUILD_DIR]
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
for g in balance red light; do
  if [ -f "levels/solutions/$g/level_01.txt" ]; then
    shot "game_$g" 100 --autoplay "$g" 1
  else
    shot "game_$g" 30 --level "$g" 1
  fi
done
