#!/usr/bin/env bash
# Builds Physics Trio with its tests and runs every test through ctest, then runs the engine,
# play and reliability suites again in a sanitizer build (AddressSanitizer, LeakSanitizer,
# UndefinedBehaviorSanitizer). Set PT_SKIP_SANITIZERS=1 to skip that second build.
# Then it builds the browser page and tests it in headless Chromium (scripts/web.sh test), drawing
# the page's assets in the build above; PT_SKIP_WEB_TEST=1 skips that. The emscripten libraries
# are cached in build-web/libs; a fresh clone on two cores took 16 minutes in all, the browser
# part about 7 of them.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
pt_install_missing "${PT_BUILD_PACKAGES[@]}" "${PT_TEST_PACKAGES[@]}"
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPT_BUILD_TESTS=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs" "$@")
# The Debian package: built, installed (into the system with PT_PACKAGE_INSTALL=system, as CI
# does), started headless; its desktop entry and AppStream file validated.
scripts/package_test.sh build

if [ "${PT_SKIP_SANITIZERS:-0}" != "1" ]; then
  echo "== sanitizer build"
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPT_BUILD_TESTS=ON -DPT_BUILD_BENCH=OFF \
        -DPT_SANITIZE=ON -DPT_PREBUILT_ASSETS="$PWD/build/assets"
  cmake --build build-sanitize -j"$jobs" --target engine_core_tests play_tests screens_tests reliability_tests shell_tests
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export PT_MONKEY_SECONDS="${PT_MONKEY_SECONDS:-60}"
  # The suites labelled "sanitize" in tests/ (pt_discover_tests).
  (cd build-sanitize && ctest --output-on-failure -j"$jobs" -L '^sanitize$')
fi

if [ "${PT_SKIP_WEB_TEST:-0}" != "1" ]; then
  echo "== browser build and test"
  PT_WEB_NATIVE="$PWD/build" scripts/web.sh test
fi
