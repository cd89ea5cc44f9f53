#!/usr/bin/env python3
"""bench/process_pairs.py BUILD OUT.json [--stress-only [SHAPES...]]: the game against programs of ours with no project code
(bench/plain_sdl.cpp), each run as a whole process, in pairs side by side, the order swapped
from pair to pair:
  - frames: a level played by its stored solution for 600 frames headless, against plain SDL
    drawing the same quads (dumped by bench/quad_dump.cpp) with a Box2D world of as many bodies;
  - start-up: exec to the first presented frame, and to the process's end, of the game's window
    (which then quits) against a bare SDL window's, under the display in DISPLAY;
  - memory: peak resident memory of the game's window on each screen (main menu, game and
    level selection reached by taps, a level, its results) against a bare SDL window that
    clears and presents as many frames, and one that also draws a picture (what any textured
    draw costs the window's renderer);
  - memory at 1920 x 1280 (the 4x pictures): the menu and a level against a bare window as large;
  - window frames: a level played by its stored solution in a window (bench/window_frames.cpp,
    the game's own window renderer, OpenGL through Mesa under Xvfb) against plain SDL drawing
    the same quads in a window, each frame timed by its own process, vsync off on both sides;
  - stress: the stress scenes (bench/stress_scene.h: 50 to 2000 shapes on screen, in one pile or
    in many small bins) played by the game (bench/stress_dump.cpp) against plain SDL + Box2D
    stepping and drawing the very same world (`plain_sdl stress-scene`, from the file the game's
    run writes), 240 frames, each frame timed by its own process.
Every pair's figures are kept; the report takes medians and spreads from them."""
import json
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time

FRAME_PAIRS = 7
WINDOW_FRAME_PAIRS = 5
START_PAIRS = 15
MEMORY_PAIRS = 3
# The same world's step swings by a third from run to run under the shared machine's load: many
# pairs, but fewer for the 2000-shape pile, whose single run takes most of a minute.
STRESS_PAIRS = 9
STRESS_PAIRS_LONGEST = 5
STRESS_SHAPES = [50, 100, 200, 400, 1000, 2000]
STRESS_LAYOUTS = ["pile", "bins"]
STRESS_FRAMES = 240
LEVELS = [("balance", 0, 19), ("red", 1, 2), ("light", 2, 20)]
# Taps in points on the 480 x 320 screen (origin lower left): Play, then the first game card.
PLAY_TAP = "0.80 down 1 334 230\n0.85 up 1 334 230\n"
CARD_TAP = "2.00 down 1 240 175\n2.05 up 1 240 175\n"
# Red's and Light's cards: Right moves the focus (the first press only focuses), then the card in
# the middle is tapped.
RED_CARD = ("1.50 key right\n1.55 keyup right\n2.30 key right\n2.35 keyup right\n"
            "3.60 down 1 240 175\n3.65 up 1 240 175\n")
LIGHT_CARD = ("1.50 key right\n1.55 keyup right\n2.30 key right\n2.35 keyup right\n"
              "3.10 key right\n3.15 keyup right\n4.40 down 1 240 175\n4.45 up 1 240 175\n")


def run(cmd, marker=None, env=None):
    """Runs `cmd`; returns (seconds to `marker` on stderr or None, seconds to exit, peak RSS KB)."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    seen = None
    for raw in proc.stderr:
        if marker is not None and seen is None and marker in raw.decode(errors="replace"):
            seen = time.monotonic() - start
    _, status, usage = os.wait4(proc.pid, 0)
    end = time.monotonic() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        raise RuntimeError("%s exited %d" % (" ".join(cmd), proc.returncode))
    return seen, end, usage.ru_maxrss


def timed(cmd, env):
    """Runs `cmd`, which prints one JSON line on standard output; returns it parsed."""
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env, check=True)
    return json.loads(done.stdout.decode())


def frame_figures(ms):
    ordered = sorted(ms)
    return {"median_ms": statistics.median(ordered), "p99_ms": ordered[min(len(ordered) - 1, int(len(ordered) * 0.99))]}


def pairs(count, game, plain, key):
    out = []
    for i in range(count):
        order = [("game", game), ("plain", plain)] if i % 2 == 0 else [("plain", plain), ("game", game)]
        got = {}
        for name, fn in order:
            got[name] = fn()
        out.append({"game": got["game"][key], "plain": got["plain"][key]} if key is not None else got)
    return out


def stress_pairs(build, data, env, sizes):
    """The stress scenes: the game's run (which writes the scene) and plain SDL's, in pairs."""
    plain_bin = os.path.join(build, "bench", "plain_sdl")
    stress_bin = os.path.join(build, "bench", "stress_dump")
    assets = os.path.join(build, "assets")
    out = {}
    for layout in STRESS_LAYOUTS:
        print("process_pairs: stress %s, %s shapes, game and plain SDL" % (layout, sizes), file=sys.stderr)
        out[layout] = {}
        for shapes in sizes:
            scene = os.path.join(data, "stress_%s_%d.txt" % (layout, shapes))
            game_cmd = [stress_bin, layout, str(shapes), scene, str(STRESS_FRAMES)]
            # The game's run writes the scene plain SDL reads: the first run is the game's.
            subprocess.run(game_cmd[:4], check=True, env=env, stdout=subprocess.DEVNULL)
            plain_cmd = [plain_bin, "stress-scene", scene, assets, str(STRESS_FRAMES)]
            runs = []
            count = STRESS_PAIRS_LONGEST if layout == "pile" and shapes >= 2000 else STRESS_PAIRS
            for got in pairs(count, lambda: timed(game_cmd, env), lambda: timed(plain_cmd, env), None):
                runs.append({side: {"step_med_ms": statistics.median(got[side]["step_ms"]),
                                    "tick_med_ms": statistics.median(got[side].get("tick_ms", got[side]["step_ms"])),
                                    **frame_figures(got[side]["frame_ms"])} for side in ("game", "plain")})
            out[layout][str(shapes)] = runs
    return out


def main():
    build, out_path = sys.argv[1], sys.argv[2]
    env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    if len(sys.argv) > 3 and sys.argv[3] == "--stress-only":
        # A quick look at the stress scenes alone (sizes from the arguments after it, if any).
        sizes = [int(n) for n in sys.argv[4:]] or STRESS_SHAPES
        with open(out_path, "w") as f:
            json.dump({"stress": stress_pairs(build, tempfile.mkdtemp(prefix="pt-bench-"), env, sizes)}, f)
        return
    game_bin = os.path.join(build, "physics-trio")
    plain_bin = os.path.join(build, "bench", "plain_sdl")
    dump_bin = os.path.join(build, "bench", "quad_dump")
    assets = os.path.join(build, "assets")
    data = tempfile.mkdtemp(prefix="pt-bench-")
    result = {"frames": {}, "startup": None, "memory": None, "window_frames": {}, "stress": {},
              "display": os.environ.get("DISPLAY")}

    for name, game, level in LEVELS:
        quads = os.path.join(data, "%s_%02d.txt" % (name, level))
        print("process_pairs: dumping %s %d's quads" % (name, level), file=sys.stderr)
        subprocess.run([dump_bin, str(game), str(level), "600", quads], check=True, env=env)
        print("process_pairs: %d pairs of %s %d, 600 frames headless" % (FRAME_PAIRS, name, level), file=sys.stderr)
        game_cmd = [game_bin, "--headless", "--quiet", "--data-dir", data, "--autoplay", name, str(level),
                    "--frames", "600"]
        plain_cmd = [plain_bin, "frames", quads, assets]
        result["frames"]["%s/%02d" % (name, level)] = pairs(
            FRAME_PAIRS, lambda: run(game_cmd, env=env), lambda: run(plain_cmd, env=env), 1)

    result["stress"] = stress_pairs(build, data, env, STRESS_SHAPES)

    if os.environ.get("DISPLAY"):
        # Frames in the window's renderer: vsync off on both sides, so that a frame's time is its
        # work and not the wait for the display (Xvfb's 60 Hz).
        novsync = dict(env, SDL_RENDER_VSYNC="0")
        window_bin = os.path.join(build, "bench", "window_frames")
        for name, game, level in LEVELS:
            quads = os.path.join(data, "%s_%02d.txt" % (name, level))
            print("process_pairs: %d window frame pairs of %s %d" % (WINDOW_FRAME_PAIRS, name, level), file=sys.stderr)
            runs = []
            for i in range(WINDOW_FRAME_PAIRS):
                got = {}
                order = [("game", [window_bin, str(game), str(level), "600"]),
                         ("plain", [plain_bin, "window-frames", quads, assets])]
                if i % 2 == 1:
                    order.reverse()
                for side, cmd in order:
                    out = timed(cmd, novsync)
                    got[side] = frame_figures(out["frame_ms"])
                    if side == "game":
                        got["renderer"] = out.get("renderer")
                runs.append(got)
            result["window_frames"]["%s/%02d" % (name, level)] = runs

        print("process_pairs: %d start-up pairs in a window" % START_PAIRS, file=sys.stderr)
        game_cmd = [game_bin, "--lang", "en", "--data-dir", data, "--window", "960x640", "--frames", "1"]
        plain_cmd = [plain_bin, "window", "1"]
        starts = []
        for i in range(START_PAIRS):
            first = i % 2 == 0
            a = run(game_cmd, "first frame shown", env) if first else None
            b = run(plain_cmd, "first frame presented", env)
            if not first:
                a = run(game_cmd, "first frame shown", env)
            starts.append({"game_first": a[0], "game_exit": a[1], "plain_first": b[0], "plain_exit": b[1]})
        result["startup"] = starts

        print("process_pairs: %d memory pairs in a window" % MEMORY_PAIRS, file=sys.stderr)
        walk = {}
        for name, text in (("select", PLAY_TAP), ("levels", PLAY_TAP + CARD_TAP), ("red_levels", PLAY_TAP + RED_CARD),
                           ("light_levels", PLAY_TAP + LIGHT_CARD)):
            walk[name] = os.path.join(data, "walk_%s.txt" % name)
            with open(walk[name], "w") as f:
                f.write(text)
        base = [game_bin, "--lang", "en", "--window", "960x640"]
        screens = {
            "menu": ["--frames", "300"],
            "game_select": ["--replay", walk["select"], "--frames", "300"],
            "level_select": ["--replay", walk["levels"], "--frames", "300"],
            "red_level_select": ["--replay", walk["red_levels"], "--frames", "420"],
            "light_level_select": ["--replay", walk["light_levels"], "--frames", "420"],
            "level": ["--level", "balance", "19", "--frames", "300"],
            # Red 1's solution wins at 4.2 s: 600 frames end on its results.
            "results": ["--autoplay", "red", "1", "--frames", "600"],
        }
        memory = []
        for i in range(MEMORY_PAIRS):
            got = {}
            for screen, extra in screens.items():
                # A fresh data folder each time: no page or level remembered from the last run.
                fresh = tempfile.mkdtemp(prefix="pt-bench-", dir=data)
                cmd = base + ["--data-dir", fresh] + extra
                got[screen + "_kb"] = run(cmd, env=env)[2]
            got["bare_kb"] = run([plain_bin, "window", "300"], env=env)[2]
            got["picture_kb"] = run([plain_bin, "picture-window", "300", os.path.join(assets, "menusky.png")], env=env)[2]
            memory.append(got)
        result["memory"] = memory
        # The 4x pictures: the game's menu and a level in a 1920 x 1280 window against a bare window
        # as large (the display must be that large).
        print("process_pairs: %d memory pairs in a 1920x1280 window" % MEMORY_PAIRS, file=sys.stderr)
        large = []
        for i in range(MEMORY_PAIRS):
            got = {}
            for screen in ("menu", "level"):
                fresh = tempfile.mkdtemp(prefix="pt-bench-", dir=data)
                cmd = [game_bin, "--lang", "en", "--window", "1920x1280", "--data-dir", fresh] + screens[screen]
                got[screen + "_kb"] = run(cmd, env=env)[2]
            got["bare_kb"] = run([plain_bin, "window", "300", "1920x1280"], env=env)[2]
            large.append(got)
        result["memory_large"] = large
    with open(out_path, "w") as f:
        json.dump(result, f, indent=1)


if __name__ == "__main__":
    main()
