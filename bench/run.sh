#!/usr/bin/env bash
# bench/run.sh: builds the benchmarks and probes (RelWithDebInfo, in build-perf/ unless
# PT_PERF_BUILD names another folder), runs them all and writes docs/performance.md from what
# they measured. Start-up needs a display; without one it runs under xvfb-run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PT_PERF_BUILD:-$root/build-perf}
out=$build/perf-results
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target bench -j"$(nproc)"
mkdir -p "$out"
# A silent audio device, so that the sounds load as they do with a sound card.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
json() { echo --benchmark_out="$out/$1.json" --benchmark_out_format=json; }
"$build/bench/bench_ticks" $(json ticks)
"$build/bench/bench_screens" $(json screens)
"$build/bench/bench_frame" $(json frame)
if [ -n "${DISPLAY:-}" ]; then
  "$build/bench/startup_probe" > "$out/startup.json" || true
else
  xvfb-run -a -s "-screen 0 1280x800x24" "$build/bench/startup_probe" > "$out/startup.json" || true
fi
"$build/bench/session_probe" > "$out/session.json"
python3 "$root/bench/report.py" "$out" > "$root/docs/performance.md"
echo "bench/run.sh: wrote docs/performance.md"
