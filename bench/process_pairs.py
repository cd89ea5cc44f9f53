#!/usr/bin/env python3
"""bench/process_pairs.py BUILD OUT.json: the game against programs of ours with no project code
(bench/plain_sdl.cpp), each run as a whole process, in pairs side by side, the order swapped
from pair to pair:
  - frames: a level played by its stored solution for 600 frames headless, against plain SDL
    drawing the same quads (dumped by bench/quad_dump.cpp) with a Box2D world of as many bodies;
  - start-up: exec to the first presented frame, and to the process's end, of the game's window
    (which then quits) against a bare SDL window's, under the display in DISPLAY;
  - memory: peak resident memory of the game's window on the main menu and on a level against
    a bare SDL window of the same size that clears and presents as many frames, at 960 x 640 (the
    2x pictures) and at 1920 x 1280 (the 4x ones: the display must be that large).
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
START_PAIRS = 15
MEMORY_PAIRS = 3
LEVELS = [("balance", 0, 19), ("red", 1, 2), ("light", 2, 20)]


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


def pairs(count, game, plain, key):
    out = []
    for i in range(count):
        order = [("game", game), ("plain", plain)] if i % 2 == 0 else [("plain", plain), ("game", game)]
        got = {}
        for name, fn in order:
            got[name] = fn()
        out.append({"game": got["game"][key], "plain": got["plain"][key]})
    return out


def main():
    build, out_path = sys.argv[1], sys.argv[2]
    game_bin = os.path.join(build, "physics-trio")
    plain_bin = os.path.join(build, "bench", "plain_sdl")
    dump_bin = os.path.join(build, "bench", "quad_dump")
    assets = os.path.join(build, "assets")
    data = tempfile.mkdtemp(prefix="pt-bench-")
    env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    result = {"frames": {}, "startup": None, "memory": None, "display": os.environ.get("DISPLAY")}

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

    if os.environ.get("DISPLAY"):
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

        for key, size in (("memory", "960x640"), ("memory_large", "1920x1280")):
            print("process_pairs: %d memory pairs in a %s window" % (MEMORY_PAIRS, size), file=sys.stderr)
            memory = []
            for i in range(MEMORY_PAIRS):
                menu = run([game_bin, "--lang", "en", "--data-dir", data, "--window", size, "--frames", "300"],
                           env=env)[2]
                level = run([game_bin, "--lang", "en", "--data-dir", data, "--window", size, "--level", "balance",
                             "19", "--frames", "300"], env=env)[2]
                bare = run([plain_bin, "window", "300", size], env=env)[2]
                memory.append({"menu_kb": menu, "level_kb": level, "bare_kb": bare})
            result[key] = memory
    with open(out_path, "w") as f:
        json.dump(result, f, indent=1)


if __name__ == "__main__":
    main()
