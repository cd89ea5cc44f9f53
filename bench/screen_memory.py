#!/usr/bin/env python3
"""bench/screen_memory.py BUILD [WxH] [SCREEN...]: peak resident memory of the game's window on one
screen at a time (each of the three level selections reached by taps, the menu, a level, a
results screen), median of 3 fresh runs each, against a bare SDL window and one that draws a single
picture (what any textured draw costs the GL driver), under the display in DISPLAY.
With --maps, each run's resident memory is also split by mapping near its end: the GL driver's
code, the heap and anonymous memory (where textures live) are told apart.
Run it under xvfb-run -a -s "-screen 0 2000x1400x24" for the 1920x1280 window."""
import os
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = 3
PLAY_TAP = "0.80 down 1 334 230\n0.85 up 1 334 230\n"


def card_walk(rights):
    """Play, then `rights` presses of Right on the game selection (the first only focuses), then a
    tap on the card in the middle."""
    text, t = PLAY_TAP, 1.5
    for _ in range(rights):
        text += "%.2f key right\n%.2f keyup right\n" % (t, t + 0.05)
        t += 0.8
    return text + "%.2f down 1 240 175\n%.2f up 1 240 175\n" % (t + 0.5, t + 0.55)


def maps(pid):
    """KB resident by kind of mapping."""
    out = {"gl_code": 0, "heap": 0, "anon": 0, "other": 0}
    name = ""
    with open("/proc/%d/smaps" % pid) as f:
        for line in f:
            head = line.split()
            if "-" in head[0] and len(head) >= 5 and not line.startswith(("Rss", "Pss")) and head[0][0] in "0123456789abcdef" and ":" not in head[0]:
                name = head[5] if len(head) > 5 else ""
            elif head[0] == "Rss:":
                kb = int(head[1])
                if "LLVM" in name or "dri" in name:
                    out["gl_code"] += kb
                elif name == "[heap]":
                    out["heap"] += kb
                elif name == "":
                    out["anon"] += kb
                else:
                    out["other"] += kb
    return out


def run(cmd, seconds_in=None):
    """Peak RSS in MB of `cmd`; with `seconds_in`, also its mappings that many seconds in."""
    env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    split = None
    if seconds_in is not None:
        time.sleep(seconds_in)
        try:
            split = maps(proc.pid)
        except OSError:
            split = None
    _, status, usage = os.wait4(proc.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError("%s exited %d" % (" ".join(cmd), os.waitstatus_to_exitcode(status)))
    return usage.ru_maxrss / 1024.0, split


def main():
    args = [a for a in sys.argv[1:] if a != "--maps"]
    with_maps = "--maps" in sys.argv
    build = args[0]
    size = args[1] if len(args) > 1 and "x" in args[1] else "960x640"
    wanted = [a for a in args[1:] if a != size]
    game = os.path.join(build, "physics-trio")
    plain = os.path.join(build, "bench", "plain_sdl")
    data = tempfile.mkdtemp(prefix="pt-screen-memory-")
    walks = {"balance_select": card_walk(0), "red_select": card_walk(2), "light_select": card_walk(3)}
    screens = {}
    for name, text in walks.items():
        path = os.path.join(data, name + ".txt")
        with open(path, "w") as f:
            f.write(text)
        screens[name] = (["--replay", path, "--frames", "420"], 6.0)
    screens["menu"] = (["--frames", "300"], 4.0)
    screens["balance_19"] = (["--level", "balance", "19", "--frames", "300"], 4.0)
    # Red 1's solution wins at 4.2 s: 600 frames end on its results.
    screens["red_1_results"] = (["--autoplay", "red", "1", "--frames", "600"], 9.0)
    if wanted:
        screens = {k: v for k, v in screens.items() if k in wanted}
    large = [] if size == "960x640" else [size]
    picture = os.path.join(build, "assets", "menusky.png")
    base = {"bare": [plain, "window", "300"] + large}
    if not large:  # plain_sdl draws its one picture in the small window only
        base["one_picture"] = [plain, "picture-window", "300", picture]
    figures = {}
    for name, cmd in base.items():
        figures[name] = [run(cmd, 4.0 if with_maps else None) for _ in range(RUNS)]
    for name, (extra, at) in screens.items():
        cmd = [game, "--lang", "en", "--window", size]
        figures[name] = [run(cmd + ["--data-dir", tempfile.mkdtemp(dir=data)] + extra, at if with_maps else None)
                         for _ in range(RUNS)]
    bare = statistics.median(peak for peak, _ in figures["bare"])
    print("window %s, bare SDL window %.1f MB (median of %d)" % (size, bare, RUNS))
    for name, runs in figures.items():
        peak = statistics.median(p for p, _ in runs)
        line = "%-15s %6.1f MB %5.2fx  [%s]" % (name, peak, peak / bare, " ".join("%.1f" % p for p, _ in runs))
        splits = [s for _, s in runs if s]
        if splits:
            line += "  " + " ".join("%s %.1f" % (k, statistics.median(s[k] for s in splits) / 1024.0)
                                    for k in splits[0])
        print(line)


if __name__ == "__main__":
    main()
