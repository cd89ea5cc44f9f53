#!/usr/bin/env bash
# bench/run.sh: builds the benchmarks and probes (RelWithDebInfo, in build-perf/ unless
# PT_PERF_BUILD names another folder), runs them all once and writes docs/performance.md from
# what that one run measured. The window figures need a display; without one they run under
# xvfb-run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PT_PERF_BUILD:-$root/build-perf}
out=$build/perf-results
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target bench -j"${PT_PERF_JOBS:-$(nproc)}"
rm -rf "$out"
mkdir -p "$out"
# A silent audio device, so that the sounds load as they do with a sound card.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
json() { echo --benchmark_out="$out/$1.json" --benchmark_out_format=json; }
echo "bench/run.sh: game ticks" >&2
"$build/bench/bench_ticks" $(json ticks)
echo "bench/run.sh: screens" >&2
"$build/bench/bench_screens" $(json screens)
echo "bench/run.sh: engine frames" >&2
"$build/bench/bench_frame" $(json frame)
echo "bench/run.sh: session memory" >&2
"$build/bench/session_probe" > "$out/session.json"
echo "bench/run.sh: whole processes against plain SDL" >&2
if [ -n "${DISPLAY:-}" ]; then
  python3 "$root/bench/process_pairs.py" "$build" "$out/processes.json"
else
  # Large enough for the 1920 x 1280 window of the 4x pictures' memory figures.
  xvfb-run -a -s "-screen 0 2000x1400x24" python3 "$root/bench/process_pairs.py" "$build" "$out/processes.json"
fi
python3 "$root/bench/report.py" "$out" > "$root/docs/performance.md"
echo "bench/run.sh: wrote docs/performance.md"
