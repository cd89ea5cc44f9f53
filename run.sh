#!/usr/bin/env bash
# Builds Physics Trio and starts it in a window. Arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
pt_install_missing "${PT_BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPT_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target physics-trio assets
exec ./build/physics-trio "$@"
