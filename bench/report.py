#!/usr/bin/env python3
"""report.py RESULTS_DIR: turns the JSON the benchmarks and probes wrote into docs/performance.md
(printed on standard output). Every figure comes from those files; the budgets are listed here."""
import json
import os
import statistics
import sys

FRAME_BUDGET_MS = 1000.0 / 60.0
GAMES = ["balance", "red", "light"]


def load(path):
    if not os.path.exists(path):
        return None
    with open(path) as f:
        text = f.read().strip()
    try:
        return json.loads(text.splitlines()[-1] if not text.startswith("{\n") and "\n" in text and not text.startswith("{\"context") else text)
    except json.JSONDecodeError:
        return json.loads(text)


def benchmarks(data, prefix):
    out = {}
    for b in (data or {}).get("benchmarks", []):
        if b["name"].startswith(prefix):
            key = b["name"][len(prefix):].split("/iterations")[0]
            out[key] = b
    return out


def verdict(ok):
    return "met" if ok else "**missed**"


def fmt(v, digits=2):
    if v is None:
        return "n/a"
    return f"{v:.{digits}f}"


def main():
    res = sys.argv[1]
    ticks = load(os.path.join(res, "ticks.json"))
    screens = load(os.path.join(res, "screens.json"))
    frame = load(os.path.join(res, "frame.json"))
    session = load(os.path.join(res, "session.json"))
    procs = None
    if os.path.exists(os.path.join(res, "processes.json")):
        with open(os.path.join(res, "processes.json")) as f:
            procs = json.load(f)

    lines = []
    w = lines.append
    w("# Performance")
    w("")
    w("Written by `bench/run.sh` from the benchmarks in `bench/`; do not edit by hand. Each level is played")
    w("headless at 1/60 s with its stored solution (`levels/solutions/`); times are wall-clock on the machine below.")
    w("")
    ctx = (ticks or screens or {}).get("context", {})
    w(f"Machine: {ctx.get('num_cpus', '?')} CPUs at {ctx.get('mhz_per_cpu', '?')} MHz, load average "
      f"{', '.join(f'{x:.1f}' for x in ctx.get('load_avg', []))}; run {ctx.get('date', '?')}; "
      f"build {ctx.get('library_build_type', '?')} benchmark library, project RelWithDebInfo.")
    w("")

    summary = []

    # ---- ticks ----
    levels = benchmarks(ticks, "BM_LevelTick/")
    pyramid = benchmarks(ticks, "BM_ReferencePyramid").get("", {})
    played = {k: b for k, b in levels.items() if "error_message" not in b}
    missing = sorted(k for k, b in levels.items() if "error_message" in b)
    if played:
        worst = max(played.items(), key=lambda kv: kv[1]["tick_max_us"])
        med_fail = [k for k, b in played.items() if b["ratio_med"] > 1.15]
        p99_fail = [k for k, b in played.items() if b["ratio_p99"] > 1.5]
        sleep_rows = {k: b for k, b in played.items() if b.get("awake_us", 0) > 0 and b.get("asleep_ratio", 0) > 0}
        sleep_fail = [k for k, b in sleep_rows.items() if b["asleep_ratio"] > 0.3]
        floor_fail = [k for k in sleep_fail if sleep_rows[k].get("asleep_step_ratio", 0) > 0.3]
        summary.append(("Tick / Step, median (every level)", "<= 1.15",
                        f"{min(b['ratio_med'] for b in played.values()):.2f} .. {max(b['ratio_med'] for b in played.values()):.2f}; over: {len(med_fail)} of {len(played)}",
                        verdict(not med_fail)))
        summary.append(("Tick / Step, 99th percentile", "<= 1.5",
                        f"{min(b['ratio_p99'] for b in played.values()):.2f} .. {max(b['ratio_p99'] for b in played.values()):.2f}; over: {len(p99_fail)} of {len(played)}",
                        verdict(not p99_fail)))
        summary.append(("Worst tick of any level", "< 1000 us", f"{worst[1]['tick_max_us']:.0f} us ({worst[0]})",
                        verdict(worst[1]["tick_max_us"] < 1000)))
        if sleep_rows:
            worst_sleep = max(sleep_rows.items(), key=lambda kv: kv[1]["asleep_ratio"])
            summary.append(("Tick with every body asleep / awake", "<= 0.3",
                            f"worst {worst_sleep[1]['asleep_ratio']:.2f} ({worst_sleep[0]}); over: {len(sleep_fail)} of {len(sleep_rows)}"
                            + (f" (Box2D's Step alone is over 0.3 on {len(floor_fail)} of them: "
                               + ", ".join(f"{k} {sleep_rows[k]['asleep_step_ratio']:.2f}" for k in sorted(floor_fail)) + ")"
                               if floor_fail else ""),
                            verdict(not sleep_fail)))
    # ---- frames ----
    busiest = benchmarks(screens, "BM_BusiestFrame/")
    draws = benchmarks(screens, "BM_LevelDraw/")
    if busiest:
        for g in GAMES:
            b = busiest.get(g)
            if not b or "error_message" in b:
                continue
            lvl = int(b["level"])
            summary.append((f"Frame, {g} level {lvl}: median / p99 of single plays", f"<= {FRAME_BUDGET_MS / 3:.1f} / {FRAME_BUDGET_MS / 2:.1f} ms",
                            f"{b['frame_med_ms']:.2f} / {b['frame_p99_ms']:.2f} ms (worst play's p99 {b.get('frame_p99_worst_ms', 0):.2f})",
                            verdict(b["frame_med_ms"] <= FRAME_BUDGET_MS / 3 and b["frame_p99_ms"] <= FRAME_BUDGET_MS / 2)))
    if draws:
        drawn = {k: b for k, b in draws.items() if "error_message" not in b}
        worst = max(drawn.items(), key=lambda kv: kv[1]["calls_max"])
        over = [k for k, b in drawn.items() if b["calls_max"] > 12]
        summary.append(("Geometry calls per frame, any level screen", "<= 12",
                        f"most {worst[1]['calls_max']:.0f} ({worst[0]}); over: {len(over)} of {len(drawn)}", verdict(not over)))
    # ---- whole processes against plain SDL ----
    def ratios(pairs, a="game", b="plain"):
        r = sorted(p[a] / p[b] for p in pairs)
        return statistics.median(r), r[0], r[-1]
    if procs:
        for key, pairs in procs.get("frames", {}).items():
            med, lo, hi = ratios(pairs)
            summary.append((f"{key}, 600 frames headless, whole process / plain SDL (median of {len(pairs)} pairs)", "<= 1.25x",
                            f"{statistics.median(p['game'] for p in pairs):.2f} s / {statistics.median(p['plain'] for p in pairs):.2f} s: "
                            f"{med:.2f}x (pairs {lo:.2f}..{hi:.2f})", verdict(med <= 1.25)))
        starts = procs.get("startup")
        if starts:
            med, lo, hi = ratios(starts, "game_first", "plain_first")
            summary.append((f"Start-up, exec to first presented frame, window / bare SDL window (median of {len(starts)} pairs)", "<= 1.4x",
                            f"{1e3 * statistics.median(p['game_first'] for p in starts):.0f} ms / "
                            f"{1e3 * statistics.median(p['plain_first'] for p in starts):.0f} ms: {med:.2f}x (pairs {lo:.2f}..{hi:.2f})",
                            verdict(med <= 1.4)))
            med, lo, hi = ratios(starts, "game_exit", "plain_exit")
            summary.append(("Start to exit after one frame, window / bare SDL window", "(none; was 2.0x)",
                            f"{1e3 * statistics.median(p['game_exit'] for p in starts):.0f} ms / "
                            f"{1e3 * statistics.median(p['plain_exit'] for p in starts):.0f} ms: {med:.2f}x (pairs {lo:.2f}..{hi:.2f})", ""))
        else:
            summary.append(("Start-up in a window", "<= 1.4x", "no display", "not measured"))
        # The budget scales with the pixels drawn: each size against a bare window of that size.
        for key, size in (("memory", "960 x 640 window"), ("memory_large", "1920 x 1280 window (4x pictures)")):
            memory = procs.get(key)
            if not memory:
                continue
            for screen in ("menu", "level"):
                med, lo, hi = ratios(memory, screen + "_kb", "bare_kb")
                summary.append((f"Peak memory in a {size}, {'main menu' if screen == 'menu' else 'balance level 19'} / bare SDL window as large (5 s each)", "<= 1.4x",
                                f"{statistics.median(p[screen + '_kb'] for p in memory) / 1024:.1f} MB / "
                                f"{statistics.median(p['bare_kb'] for p in memory) / 1024:.1f} MB: {med:.2f}x (runs {lo:.2f}..{hi:.2f})",
                                verdict(med <= 1.4)))
        small, large = procs.get("memory"), procs.get("memory_large")
        if small and large:
            # What the game adds to a bare window grows with the pixels drawn, the 4x pictures' share
            # at most as fast as the pixels.
            pixels = (1920 * 1280) / (960 * 640)
            share = lambda runs, screen: statistics.median(p[screen + "_kb"] - p["bare_kb"] for p in runs) / 1024
            for screen in ("menu", "level"):
                a, b = share(small, screen), share(large, screen)
                summary.append((f"Memory the game adds to a bare window, {'main menu' if screen == 'menu' else 'balance level 19'}, "
                                f"1920 x 1280 (4x pictures) / 960 x 640", f"<= {pixels:.1f}x (the pixels drawn)",
                                f"{b:.1f} MB / {a:.1f} MB: {b / a:.2f}x", verdict(b / a <= pixels)))
    # ---- memory ----
    if session:
        walk = session.get("walk_mb")
        if walk:
            summary.append(("Peak memory, the menus walked into a level, headless", "< 80 MB",
                            ", ".join(f"{k.replace('_', ' ')} {v:.1f}" for k, v in walk.items()) + " MB",
                            verdict(walk["level"] < 80)))
        summary.append(("Peak resident memory, full session", "< 150 MB", f"{session['peak_mb']:.1f} MB", verdict(session["peak_mb"] < 150)))
        summary.append(("Memory after 200 scene switches / after 20", "<= 1.02", f"{session['rss_200_mb']:.1f} / {session['rss_20_mb']:.1f} MB = {session['growth']:.3f}",
                        verdict(session["growth"] <= 1.02)))
        summary.append(("Building the heaviest level screen, pictures cached", "< 5 ms", f"{session['build_warm_ms']:.2f} ms ({session['build_warm_level']})",
                        verdict(session["build_warm_ms"] < 5)))
        if "build_preloaded_ms" in session:
            summary.append(("Building the heaviest level screen, first time, after its level selection's preload", "< 5 ms",
                            f"{session['build_preloaded_ms']:.2f} ms ({session['build_preloaded_level']}); that preload took at most {session['preload_ms']:.0f} ms",
                            verdict(session["build_preloaded_ms"] < 5)))
        summary.append(("Building the heaviest level screen, truly cold (pictures from files, no preload)", "< 5 ms", f"{session['build_cold_ms']:.1f} ms ({session['build_cold_level']})",
                        verdict(session["build_cold_ms"] < 5)))
    stress = benchmarks(ticks, "BM_StressTick/")
    if stress:
        per = [(int(k), b["tick_per_body_us"]) for k, b in stress.items()]
        per.sort()
        spread = max(p for _, p in per) / min(p for _, p in per)
        summary.append(("Stress tick per body, 50 to 400 shapes (largest / smallest)", "roughly flat (<= 1.5)",
                        ", ".join(f"{n}: {p:.2f} us" for n, p in per) + f" ({spread:.2f}x)", verdict(spread <= 1.5)))

    w("## Budgets")
    w("")
    w("| Figure | Budget | Measured | |")
    w("|---|---|---|---|")
    for row in summary:
        w("| " + " | ".join(row) + " |")
    w("")
    if missing:
        w("Levels without a stored solution (not measured): " + ", ".join(missing) + ".")
        w("")
    lost = [k for k, b in played.items() if not b.get("won", 1)]
    if lost:
        w("Levels whose stored solution no longer wins (measured until it was cut off): " + ", ".join(sorted(lost)) + ".")
        w("")

    if pyramid:
        w("## Reference world")
        w("")
        w(f"A 20-row pyramid of boxes ({pyramid['bodies']:.0f} bodies, the Box2D testbed's), stepped as the games step: "
          f"{pyramid['step_med_us']:.0f} us a step, **{pyramid['body_step_us']:.3f} us per body**. The level table's "
          "`vs pyramid` column is each level's Step per dynamic body against that.")
        w("")

    if played:
        w("## Game ticks, every level")
        w("")
        w("Each level played 5 times; medians and the worst tick keep every frame's fastest play, the 99th percentiles "
          "are each play's own (the median of the five). Tick = the game screen's `tick` timer "
          "(world step, picture sync, rules); Step = Box2D's `b2World::Step` inside it, both read from the "
          "processor's time-stamp counter where the kernel uses it as its clock (a system-clock reading costs tens "
          "of nanoseconds, which a half-microsecond Step would count as the game's). The asleep ratio compares "
          "ticks with every body put to sleep against ticks with every body woken, in alternating frames from the "
          "solution's frame with the most dynamic bodies (n/a: no dynamic body at any frame).")
        w("")
        w("| Level | Won | Ticks | Tick median (us) | p99 | Worst | Step median (us) | Tick/Step median | p99 | Step per body (us) | vs pyramid | Asleep / awake | Step alone asleep / awake |")
        w("|---|---|---|---|---|---|---|---|---|---|---|---|---|")
        for k in sorted(played, key=lambda k: (GAMES.index(k.split('/')[0]), k)):
            b = played[k]
            sleep = fmt(b["asleep_ratio"]) if b.get("awake_us", 0) > 0 else "n/a"
            step_sleep = fmt(b["asleep_step_ratio"]) if b.get("awake_us", 0) > 0 and "asleep_step_ratio" in b else "n/a"
            w(f"| {k} | {'yes' if b.get('won', 1) else 'no'} | {b['ticks']:.0f} | {b['tick_med_us']:.2f} | {b['tick_p99_us']:.2f} | {b['tick_max_us']:.1f} | "
              f"{b['step_med_us']:.2f} | {b['ratio_med']:.3f} | {b['ratio_p99']:.3f} | {b['body_step_us']:.3f} | {b['vs_pyramid']:.2f} | {sleep} | {step_sleep} |")
        w("")

    if stress:
        w("## Stress scene")
        w("")
        w("Balance shapes of every kind, 24 points across, 50 to a walled box, piling up for 4 s on a Balance screen.")
        w("")
        w("| Shapes | Tick median (us) | Tick per body (us) |")
        w("|---|---|---|")
        for k in sorted(stress, key=int):
            b = stress[k]
            w(f"| {k} | {b['tick_med_us']:.1f} | {b['tick_per_body_us']:.3f} |")
        w("")

    if busiest:
        w("## Whole frames of the busiest screens")
        w("")
        w("Software renderer at 960 x 640: input, timers, actions and drawing of one frame (no display to wait for). "
          "Busiest = the level of the game with the most quads per frame, played 5 times; median and p99 are each "
          "play's own, then the median of the five. Replay = the same frame's recorded geometry calls sent straight to "
          "the device (each frame its fastest of five): it shares the device with the game, so the ratio shows the "
          "engine's own share only, not a budget.")
        w("")
        w("| Game | Level | Frames | Frame median (ms) | p99 (ms) | Replay median (ms) | Replay p99 (ms) | Frame / replay median | p99 | Geometry calls (most) |")
        w("|---|---|---|---|---|---|---|---|---|---|")
        for g in GAMES:
            b = busiest.get(g)
            if not b or "error_message" in b:
                continue
            w(f"| {g} | {b['level']:.0f} | {b['frames']:.0f} | {b['frame_med_ms']:.2f} | {b['frame_p99_ms']:.2f} | {b['replay_med_ms']:.2f} | "
              f"{b['replay_p99_ms']:.2f} | {b['vs_replay_med']:.2f} | {b['vs_replay_p99']:.2f} | {b['calls_max']:.0f} |")
        w("")
    if draws:
        w("## Geometry calls and quads, every level")
        w("")
        w("| Level | Won | Frames | Calls median | Calls most | Quads median | Quads most | Frame median (ms) | Frame p99 (ms) |")
        w("|---|---|---|---|---|---|---|---|---|")
        for k in sorted(draws, key=lambda k: (GAMES.index(k.split('/')[0]), k)):
            b = draws[k]
            if "error_message" in b:
                continue
            w(f"| {k} | {'yes' if b.get('won', 1) else 'no'} | {b['frames']:.0f} | {b['calls_med']:.0f} | {b['calls_max']:.0f} | {b['quads_med']:.0f} | "
              f"{b['quads_max']:.0f} | {b['frame_med_ms']:.2f} | {b['frame_p99_ms']:.2f} |")
        w("")
    engine = benchmarks(frame, "BM_")
    if engine:
        w("## Engine micro-benchmarks (`bench_frame`)")
        w("")
        w("| Benchmark | Time (us) | Geometry calls |")
        w("|---|---|---|")
        for k, b in engine.items():
            w(f"| {k} | {b['real_time']:.1f} | {b.get('geometry_calls', '')} |")
        w("")
    if procs:
        w("## Whole processes against plain SDL")
        w("")
        w("`bench/process_pairs.py`: each figure a whole process, the game and a program of ours with no project code "
          "(`bench/plain_sdl.cpp`: SDL2, SDL2_image and Box2D only) run side by side in pairs, the order swapped from "
          "pair to pair. Frames: the level played by its stored solution for 600 frames headless (`--autoplay`), "
          "against plain SDL drawing the same textures and quads, dumped from the same play (`bench/quad_dump.cpp`), "
          "with SDL_RenderCopyF / SDL_RenderCopyExF and stepping a Box2D world of as many bodies. Start-up: exec to "
          "the first presented frame (the game's `first frame shown` log line, the plain program's own line), in a "
          "960 x 640 window under the display below, then the process's end. Memory: peak resident set (`wait4`) of "
          "the game's window showing the main menu, or Balance level 19 (`--level`), for 300 frames against a bare "
          "SDL window of the same size clearing and presenting 300 frames, at 960 x 640 and at 1920 x 1280 (where the "
          "game draws its 4x pictures). The machine is shared: single figures are noisy, ratios of "
          "pairs less so.")
        w("")
        w("| Figure | Pairs: game / plain (s) |")
        w("|---|---|")
        for key, pairs in procs.get("frames", {}).items():
            w(f"| {key} frames | " + ", ".join(f"{p['game']:.2f} / {p['plain']:.2f}" for p in pairs) + " |")
        if procs.get("startup"):
            w("| exec to first frame (ms) | " + ", ".join(f"{1e3 * p['game_first']:.0f} / {1e3 * p['plain_first']:.0f}" for p in procs["startup"]) + " |")
            w("| exec to exit (ms) | " + ", ".join(f"{1e3 * p['game_exit']:.0f} / {1e3 * p['plain_exit']:.0f}" for p in procs["startup"]) + " |")
        for key, size in (("memory", "960 x 640"), ("memory_large", "1920 x 1280")):
            if procs.get(key):
                w(f"| {size} window peak MB, menu / level / bare | " + ", ".join(f"{p['menu_kb'] / 1024:.0f} / {p['level_kb'] / 1024:.0f} / {p['bare_kb'] / 1024:.0f}" for p in procs[key]) + " |")
        w(f"")
        w(f"Display: {procs.get('display', 'none')}.")
        w("")
    if session:
        w("## Memory")
        w("")
        w("Headless at 960 x 640 with the real audio backend. The walk: a fresh session's peak after the main menu, the "
          "game selection, Balance's level selection and its first level played, each with every preload it started "
          "finished. The full session: main menu, game selection, each level selection, every level "
          "played to its results, each help screen; then 200 scene switches round menu, selections, a game and its results. "
          "The level builds: truly cold = on a fresh stage before its first frame (the background preload not begun); "
          "after its level selection's preload = the first frame shown, the level selection shown and the preload it "
          "started run to its end, then the first build.")
        w("")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
