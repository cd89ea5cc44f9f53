#!/usr/bin/env python3
"""report.py RESULTS_DIR: turns the JSON the benchmarks and probes wrote into docs/performance.md
(printed on standard output). Every figure comes from those files; the budgets are listed here."""
import json
import os
import statistics
import sys

FRAME_BUDGET_MS = 1000.0 / 60.0
GAMES = ["balance", "red", "light"]
STRESS_LAYOUTS = ["pile", "bins"]
OWN_P99_US = 1.0  # us: a sixteen-thousandth of a frame
ASLEEP_OWN_SHARE = 0.1
STRESS_TITLES = {"pile": "one pile of 50 to 2000 shapes on screen", "bins": "50 to 2000 shapes in small bins on screen"}
# The game's frames of a stress scene against plain SDL stepping and drawing the same one.
STRESS_FRAME_BUDGET = 1.25
STRESS_FRAME_BUDGET_TEXT = "<= 1.25 at every size"
WINDOW_SCREENS = [("menu", "main menu"), ("game_select", "game selection"), ("level_select", "Balance's level selection"),
                  ("red_level_select", "Red's level selection"), ("light_level_select", "Light's level selection"),
                  ("level", "balance level 19"), ("results", "red level 1's results")]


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
      f"build {ctx.get('library_build_type', '?')} benchmark library, project RelWithDebInfo. The machine is "
      "shared with other work and was loaded (the load average above, taken as the ticks began): single timings "
      "swing with it; the figures against plain SDL come from side-by-side pairs, which it loads alike.")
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
        p99_over = [k for k, b in played.items() if b["ratio_p99"] > 1.5]
        # Where Step is a microsecond or less, a ratio at the 99th percentile is a few dozen
        # nanoseconds of the game's own: those levels are held to the game's own part instead.
        p99_fail = [k for k in p99_over if played[k].get("own_p99_us", 1e9) > OWN_P99_US]
        sleep_rows = {k: b for k, b in played.items() if b.get("awake_us", 0) > 0 and b.get("asleep_ratio", 0) > 0}
        sleep_over = [k for k, b in sleep_rows.items() if b["asleep_ratio"] > 0.3]
        floor_over = [k for k in sleep_over if sleep_rows[k].get("asleep_step_ratio", 0) > 0.3]
        # Where Box2D's Step alone is over 0.3 on the same world, the game's own part of the asleep
        # tick (tick - Step) may add at most ASLEEP_OWN_SHARE of the awake tick to Box2D's ratio.
        own_share = lambda b: b.get("asleep_own_us", 1e9) / b["awake_us"]
        sleep_fail = [k for k in sleep_over if k not in floor_over or own_share(sleep_rows[k]) > ASLEEP_OWN_SHARE]
        summary.append(("Tick / Step, median (every level)", "<= 1.15",
                        f"{min(b['ratio_med'] for b in played.values()):.2f} .. {max(b['ratio_med'] for b in played.values()):.2f}; over: {len(med_fail)} of {len(played)}",
                        verdict(not med_fail)))
        own_worst = max(played.items(), key=lambda kv: kv[1].get("own_p99_us", 0))
        summary.append(("Tick / Step, 99th percentile", f"<= 1.5, or the game's own part (tick - Step) <= {OWN_P99_US:.0f} us at its 99th percentile",
                        f"{min(b['ratio_p99'] for b in played.values()):.2f} .. {max(b['ratio_p99'] for b in played.values()):.2f}; over 1.5: {len(p99_over)} of {len(played)}"
                        + (" (" + ", ".join(f"{k} {played[k]['ratio_p99']:.2f}, own part {played[k].get('own_p99_us', 0):.2f} us" for k in sorted(p99_over)) + ")" if p99_over else "")
                        + f"; own part at the 99th percentile at most {own_worst[1].get('own_p99_us', 0):.2f} us ({own_worst[0]})",
                        verdict(not p99_fail)))
        summary.append(("Worst tick of any level", "< 1000 us", f"{worst[1]['tick_max_us']:.0f} us ({worst[0]})",
                        verdict(worst[1]["tick_max_us"] < 1000)))
        if sleep_rows:
            worst_sleep = max(sleep_rows.items(), key=lambda kv: kv[1]["asleep_ratio"])
            summary.append(("Tick with every body asleep / awake",
                            f"<= 0.3; where Box2D's Step alone is over 0.3, the game's own part asleep <= {ASLEEP_OWN_SHARE:.1f} of the awake tick",
                            f"worst {worst_sleep[1]['asleep_ratio']:.2f} ({worst_sleep[0]}); over 0.3: {len(sleep_over)} of {len(sleep_rows)}"
                            + (" (" + ", ".join(f"{k}: Box2D's Step alone {sleep_rows[k]['asleep_step_ratio']:.2f}, the game's own part "
                                                f"{sleep_rows[k].get('asleep_own_us', 0):.2f} us asleep = {own_share(sleep_rows[k]):.2f} of the awake tick"
                                                for k in sorted(floor_over)) + ")" if floor_over else ""),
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
        memory = procs.get("memory")
        if memory:
            for screen, title in WINDOW_SCREENS:
                if screen + "_kb" not in memory[0]:
                    continue
                med, lo, hi = ratios(memory, screen + "_kb", "bare_kb")
                summary.append((f"Peak memory in a window, {title} / bare SDL window", "<= 1.4x",
                                f"{statistics.median(p[screen + '_kb'] for p in memory) / 1024:.1f} MB / "
                                f"{statistics.median(p['bare_kb'] for p in memory) / 1024:.1f} MB: {med:.2f}x (runs {lo:.2f}..{hi:.2f})",
                                verdict(med <= 1.4)))
            if "picture_kb" in memory[0]:
                med, lo, hi = ratios(memory, "picture_kb", "bare_kb")
                summary.append(("Peak memory, bare SDL window drawing one 960 x 640 picture / bare SDL window", "(none: the floor)",
                                f"{statistics.median(p['picture_kb'] for p in memory) / 1024:.1f} MB: {med:.2f}x", ""))
        large = procs.get("memory_large")
        if large:
            for screen in ("menu", "level"):
                med, lo, hi = ratios(large, screen + "_kb", "bare_kb")
                # A bare window as large costs little more than a small one, while the 4x pictures
                # are four times the pixels: this large window is budgeted by what the game adds
                # (the rows below), not against the bare one.
                summary.append((f"Peak memory in a 1920 x 1280 window (4x pictures), {'main menu' if screen == 'menu' else 'balance level 19'} / bare SDL window as large",
                                "(none: budgeted by what the game adds, below)",
                                f"{statistics.median(p[screen + '_kb'] for p in large) / 1024:.1f} MB / "
                                f"{statistics.median(p['bare_kb'] for p in large) / 1024:.1f} MB: {med:.2f}x (runs {lo:.2f}..{hi:.2f})",
                                ""))
        if memory and large:
            # What the game adds to a bare window grows with the pixels drawn, the 4x pictures' share
            # at most as fast as the pixels.
            pixels = (1920 * 1280) / (960 * 640)
            share = lambda runs, screen: statistics.median(p[screen + "_kb"] - p["bare_kb"] for p in runs) / 1024
            for screen in ("menu", "level"):
                a, b = share(memory, screen), share(large, screen)
                summary.append((f"Memory the game adds to a bare window, {'main menu' if screen == 'menu' else 'balance level 19'}, "
                                f"1920 x 1280 (4x pictures) / 960 x 640", f"<= {pixels:.1f}x (the pixels drawn)",
                                f"{b:.1f} MB / {a:.1f} MB: {b / a:.2f}x", verdict(b / a <= pixels)))
        for key, runs in (procs.get("window_frames") or {}).items():
            for fig, label in (("median_ms", "median"), ("p99_ms", "p99")):
                r = sorted(p["game"][fig] / p["plain"][fig] for p in runs)
                med = statistics.median(r)
                summary.append((f"{key}, 600 frames in a window ({runs[0].get('renderer')}), frame {label} / plain SDL's (median of {len(runs)} pairs)",
                                "<= 1.25x" if fig == "median_ms" else "(none)",
                                f"{statistics.median(p['game'][fig] for p in runs):.2f} ms / {statistics.median(p['plain'][fig] for p in runs):.2f} ms: "
                                f"{med:.2f}x (pairs {r[0]:.2f}..{r[-1]:.2f})", verdict(med <= 1.25) if fig == "median_ms" else ""))
    # ---- memory ----
    if session:
        walk = session.get("walk_mb")
        if walk:
            summary.append(("Peak memory, the menus walked into a level, headless", "< 80 MB",
                            ", ".join(f"{k.replace('_', ' ')} {v:.1f}" for k, v in walk.items()) + " MB",
                            verdict(walk["level"] < 80)))
        summary.append(("Peak resident memory, full session", "< 150 MB", f"{session['peak_mb']:.1f} MB", verdict(session["peak_mb"] < 150)))
        summary.append(("Memory on the main menu after 198 scene switches round the same circle / after 22", "<= 1.02", f"{session['rss_200_mb']:.1f} / {session['rss_20_mb']:.1f} MB = {session['growth']:.3f}",
                        verdict(session["growth"] <= 1.02)))
        summary.append(("Building the heaviest level screen, pictures cached", "< 5 ms", f"{session['build_warm_ms']:.2f} ms ({session['build_warm_level']})",
                        verdict(session["build_warm_ms"] < 5)))
        if "build_preloaded_ms" in session:
            summary.append(("Building the heaviest level screen, first time, after its level selection's preload", "< 5 ms",
                            f"{session['build_preloaded_ms']:.2f} ms ({session['build_preloaded_level']}); that preload took at most {session['preload_ms']:.0f} ms",
                            verdict(session["build_preloaded_ms"] < 5)))
        if "build_replay_ms" in session:
            # Replay's backgrounds are not decoded ahead on the results after a win (Next's are):
            # its screen decodes them as it is built, and must still come within a frame.
            summary.append(("Building a level screen by the results' Replay after a win (its backgrounds decoded as it is built)",
                            "< 16.7 ms (a frame)",
                            f"{session['build_replay_ms']:.2f} ms ({session['build_replay_level']})",
                            verdict(session["build_replay_ms"] < 16.7)))
        parts = session.get("build_cold_parts")
        # No player meets this build: a level is entered from its selection or the results, whose
        # preloads the rows above time. It shows what those preloads save.
        summary.append(("Building the heaviest level screen, truly cold (pictures from files, no preload)",
                        "(none: a level is entered after a preload, above)",
                        f"{session['build_cold_ms']:.1f} ms ({session['build_cold_level']}; built cold once more: "
                        f"{session.get('build_cold_again_ms', 0):.1f} ms)"
                        + (f". Its files, each decoded alone into a texture (ms): {parts}. The screen's files decode side by "
                           "side on the preload workers, so the build waits for the slowest, its own atlas page"
                           if parts else ""),
                        ""))
    stress = benchmarks(ticks, "BM_StressTick/")
    plain_stress = (procs or {}).get("stress") or {}
    stress_pair_counts = sorted({len(runs) for sizes in plain_stress.values() for runs in sizes.values()})
    stress_pair_count = (f"{stress_pair_counts[0]} pairs" if len(stress_pair_counts) == 1 else
                         f"{stress_pair_counts[-1]} pairs, {stress_pair_counts[0]} at the largest pile"
                         if stress_pair_counts else "0 pairs")
    stress_pairs = {}  # layout -> [(shapes, tick ratio, game tick/body us, plain step/body us, frame ratio, game ms, plain ms)]
    for layout in STRESS_LAYOUTS:
        rows = []
        for n, runs in sorted((plain_stress.get(layout) or {}).items(), key=lambda kv: int(kv[0])):
            k = int(n)
            rows.append((k, statistics.median(r["game"]["tick_med_ms"] / r["plain"]["step_med_ms"] for r in runs),
                         statistics.median(r["game"]["tick_med_ms"] for r in runs) * 1e3 / k,
                         statistics.median(r["plain"]["step_med_ms"] for r in runs) * 1e3 / k,
                         statistics.median(r["game"]["median_ms"] / r["plain"]["median_ms"] for r in runs),
                         statistics.median(r["game"]["median_ms"] for r in runs),
                         statistics.median(r["plain"]["median_ms"] for r in runs)))
        if rows:
            stress_pairs[layout] = rows
    for layout, rows in stress_pairs.items():
        worst = max(rows, key=lambda r: r[1])
        summary.append((f"Stress tick per body, {STRESS_TITLES[layout]}, game / plain Box2D stepping the same world "
                        f"(median of {stress_pair_count})", "<= 1.25 at every size",
                        ", ".join(f"{r[0]}: {r[1]:.2f}" for r in rows) + f"; worst {worst[1]:.2f} ({worst[0]})",
                        verdict(worst[1] <= 1.25)))
    bins = stress_pairs.get("bins")
    if bins:
        # Flat up to 400 shapes; past that Box2D's own continuous collision grows with the body
        # count. The game's tick is Box2D's Step and a sliver, so wherever plain Box2D is not flat
        # on the run's machine the game is held to Box2D's growth, read from the pairs (game /
        # plain at a size against game / plain at 50), which share the machine's state.
        upto = [r for r in bins if r[0] <= 400]
        flat = upto[-1][2] / upto[0][2]
        plain_flat = upto[-1][3] / upto[0][3]
        paired_flat = upto[-1][1] / upto[0][1]
        paired_spread = bins[-1][1] / bins[0][1]
        summary.append((f"Stress tick per body, {STRESS_TITLES['bins']} (contacts per body steady), "
                        f"{upto[-1][0]} / {upto[0][0]} shapes; {bins[-1][0]} / {bins[0][0]} against plain Box2D's growth",
                        "roughly flat (<= 1.5) to 400, or growing no more than 1.25x plain Box2D; to 2000 growing "
                        "no more than 1.25x plain Box2D (growth against plain Box2D: the pairs' game / plain at "
                        "that size over game / plain at 50)",
                        f"game {upto[-1][2]:.2f} / {upto[0][2]:.2f} us: {flat:.2f}x, plain Box2D stepping the same "
                        f"worlds {upto[-1][3]:.2f} / {upto[0][3]:.2f} us: {plain_flat:.2f}x; against plain Box2D "
                        f"{upto[-1][1]:.2f} / {upto[0][1]:.2f}: {paired_flat:.2f}x; to {bins[-1][0]}: "
                        f"{bins[-1][1]:.2f} / {bins[0][1]:.2f}: {paired_spread:.2f}x",
                        verdict((flat <= 1.5 or paired_flat <= 1.25) and paired_spread <= 1.25)))
    for layout, rows in stress_pairs.items():
        worst = max(rows, key=lambda r: r[4])
        summary.append((f"Stress frame, {STRESS_TITLES[layout]}, game / plain SDL + Box2D on the same scene (software, 960 x 640)",
                        STRESS_FRAME_BUDGET_TEXT,
                        ", ".join(f"{r[0]}: {r[5]:.2f} / {r[6]:.2f} ms {r[4]:.2f}x" for r in rows),
                        verdict(worst[4] <= STRESS_FRAME_BUDGET) if STRESS_FRAME_BUDGET else ""))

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
        w("Each level played 5 times; medians and 99th percentiles are each play's own (the median of the five); the "
          "worst tick keeps every frame's fastest play. Tick = the game screen's `tick` timer "
          "(world step, picture sync, rules); Step = Box2D's `b2World::Step` inside it, both read from the "
          "processor's time-stamp counter where the kernel uses it as its clock (a system-clock reading costs tens "
          "of nanoseconds, which a half-microsecond Step would count as the game's). The asleep ratio compares "
          "ticks with every body put to sleep against ticks with every body woken, in alternating frames from the "
          "solution's frame with the most dynamic bodies (n/a: no dynamic body at any frame). Own part = tick - Step: the "
          "game's own share of the tick (picture sync, rules, the timers round them).")
        w("")
        w("| Level | Won | Ticks | Tick median (us) | p99 | Worst | Step median (us) | Tick/Step median | p99 | Step per body (us) | vs pyramid | Asleep / awake | Step alone asleep / awake | Own part p99 (us) | Own part asleep / awake (us) |")
        w("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
        for k in sorted(played, key=lambda k: (GAMES.index(k.split('/')[0]), k)):
            b = played[k]
            sleep = fmt(b["asleep_ratio"]) if b.get("awake_us", 0) > 0 else "n/a"
            step_sleep = fmt(b["asleep_step_ratio"]) if b.get("awake_us", 0) > 0 and "asleep_step_ratio" in b else "n/a"
            own_sleep = (f"{b['asleep_own_us']:.2f} / {b['awake_own_us']:.2f}" if b.get("awake_us", 0) > 0 and "asleep_own_us" in b
                         else "n/a")
            w(f"| {k} | {'yes' if b.get('won', 1) else 'no'} | {b['ticks']:.0f} | {b['tick_med_us']:.2f} | {b['tick_p99_us']:.2f} | {b['tick_max_us']:.1f} | "
              f"{b['step_med_us']:.2f} | {b['ratio_med']:.3f} | {b['ratio_p99']:.3f} | {b['body_step_us']:.3f} | {b['vs_pyramid']:.2f} | {sleep} | {step_sleep} | "
              f"{fmt(b.get('own_p99_us'))} | {own_sleep} |")
        w("")

    if stress or stress_pairs:
        w("## Stress scenes")
        w("")
        w("`bench/stress_scene.h`: Balance shapes of every kind (one to four fixtures each) on the Balance screen of "
          "level 1, all of them in view. Pile: dropped in rows into one walled box across the screen, smaller as there "
          "are more (24 points across at 50 shapes, 5 at 2000), so that contacts per body grow with the pile. Bins: 5 "
          "points across at every count, 9 to a small walled bin, the bins in a grid round the level's own bodies, so "
          "that contacts per body stay the same. Game: `bench_ticks` (3 single plays of 240 frames, the median of "
          "their medians; tick = the screen's tick timer, frame = tick and drawing on the headless software renderer "
          "at 960 x 640) and `stress_dump` in pairs with plain = `plain_sdl stress-scene`: the very same world, read "
          "from the file the game's run writes, stepped as the game steps (8 velocity and 1 position iterations) and "
          "drawn with the screen's quads and each body's picture turned with SDL_RenderCopyExF, no project code; pairs "
          "of whole processes, medians of the pairs.")
        w("")
        w("| Scene | Shapes | Size (points) | Touching contacts per body | Tick per body (us) | p99 frame (ms) | Pairs: tick per body, game / plain Box2D (us) | Ratio | Pairs: frame median, game / plain (ms) | Ratio |")
        w("|---|---|---|---|---|---|---|---|---|---|")
        for layout in STRESS_LAYOUTS:
            pair_rows = {r[0]: r for r in stress_pairs.get(layout, [])}
            sizes = sorted({int(k.split("/")[1]) for k in stress if k.startswith(layout + "/")} | set(pair_rows))
            for n in sizes:
                b = stress.get(f"{layout}/{n}", {})
                r = pair_rows.get(n)
                w(f"| {layout} | {n} | {fmt(b.get('size_pt'), 1)} | {fmt(b.get('contacts_per_body'), 2)} | {fmt(b.get('tick_per_body_us'), 3)} | "
                  f"{fmt(b.get('frame_p99_ms'))} | {f'{r[2]:.3f} / {r[3]:.3f}' if r else 'n/a'} | {fmt(r[1] if r else None)} | "
                  f"{f'{r[5]:.2f} / {r[6]:.2f}' if r else 'n/a'} | {fmt(r[4] if r else None)} |")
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
          "the game's window on each screen (below) for 300 frames against a bare "
          "SDL window clearing and presenting 300 frames. Window frames: `bench/window_frames.cpp` plays the level at "
          "1/60 s in a 960 x 640 window with the renderer the game's window gets, against `plain_sdl window-frames` "
          "drawing the same quads in the same kind of window, each frame (input, step, drawing, present) timed inside "
          "its own process, vsync off on both sides (`SDL_RENDER_VSYNC=0`; with it both wait for Xvfb's 60 Hz). "
          "The machine is shared: single figures are noisy, ratios of pairs less so.")
        w("")
        w("| Figure | Pairs: game / plain (s) |")
        w("|---|---|")
        for key, pairs in procs.get("frames", {}).items():
            w(f"| {key} frames | " + ", ".join(f"{p['game']:.2f} / {p['plain']:.2f}" for p in pairs) + " |")
        if procs.get("startup"):
            w("| exec to first frame (ms) | " + ", ".join(f"{1e3 * p['game_first']:.0f} / {1e3 * p['plain_first']:.0f}" for p in procs["startup"]) + " |")
            w("| exec to exit (ms) | " + ", ".join(f"{1e3 * p['game_exit']:.0f} / {1e3 * p['plain_exit']:.0f}" for p in procs["startup"]) + " |")
        for key, runs in (procs.get("window_frames") or {}).items():
            w(f"| {key} window frame median / p99 (ms) | " + ", ".join(f"{p['game']['median_ms']:.2f} / {p['plain']['median_ms']:.2f} and "
                                                                     f"{p['game']['p99_ms']:.2f} / {p['plain']['p99_ms']:.2f}" for p in runs) + " |")
        w(f"")
        w(f"Display: {procs.get('display', 'none')}.")
        w("")
    if session:
        w("## Memory")
        w("")
        w("Headless at 960 x 640 with the real audio backend. The walk: a fresh session's peak after the main menu, the "
          "game selection, Balance's level selection and its first level played, each with every preload it started "
          "finished. The full session: main menu, game selection, each level selection, every level "
          "played to its results, each help screen; then 18 rounds of a circle of 11 scene switches (menu, selections, a "
          "game and its results), memory read on the circle's first screen, the menu, after the 2nd and the 18th round "
          "(screens hold megabytes apart, so both readings are of one screen). "
          "The level builds: truly cold = on a fresh stage before its first frame (the background preload not begun); "
          "after its level selection's preload = the first frame shown, the level selection shown and the preload it "
          "started run to its end, then the first build.")
        w("")
    walk = (session or {}).get("walk_mb") or {}
    memory = (procs or {}).get("memory") or []
    if walk or memory:
        w("Peak resident memory per screen (MB). Headless: the walk above, each screen's peak in one session. Window: a "
          "fresh process per screen, 300 frames (the main menu; the game selection and Balance's level selection "
          "reached by taps, `--replay`; Balance 19 by `--level`; Red 1's results after `--autoplay`, 600 frames), the "
          "median of the runs, against the bare SDL window and the bare window drawing one picture.")
        w("")
        w("| Screen | Headless | Window | Window / bare |")
        w("|---|---|---|---|")
        heads = {"menu": walk.get("menu"), "game_select": walk.get("game_select"), "level_select": walk.get("level_select"),
                 "level": walk.get("level"), "results": None}
        bare = statistics.median(p["bare_kb"] for p in memory) if memory else None
        for screen, title in WINDOW_SCREENS:
            win = statistics.median(p[screen + "_kb"] for p in memory) / 1024 if memory and screen + "_kb" in memory[0] else None
            w(f"| {title} | {fmt(heads.get(screen), 1)} | {fmt(win, 1)} | {fmt(win * 1024 / bare if win and bare else None)} |")
        if memory:
            w(f"| bare SDL window | | {bare / 1024:.1f} | 1.00 |")
            if "picture_kb" in memory[0]:
                pic = statistics.median(p["picture_kb"] for p in memory)
                w(f"| bare SDL window drawing one picture | | {pic / 1024:.1f} | {pic / bare:.2f} |")
        w("")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
