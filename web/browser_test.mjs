// browser_test.mjs: the page in a real browser: Debian's Chromium, headless, driven over the
// DevTools protocol with Node's own WebSocket (node --experimental-websocket on Node 20).
//   node --experimental-websocket web/browser_test.mjs SITE_FOLDER [REFERENCE_MENU_PNG]
// Serves SITE_FOLDER with web/serve.py, then checks, each in a fresh browser profile: the main
// menu is drawn (letterboxed, and like the desktop's picture when a reference is given), a Red
// and a Balance level are won by touch events, the music switch survives a reload, and a browser
// that refuses storage gets one console line and plays on. Prints the page's transfer and
// first-frame time. PT_WEB_CHECKS (a regular expression) runs only the checks it matches.
// The browser is found on PATH (chromium) or in $PT_CHROMIUM.
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";

const here = dirname(fileURLToPath(import.meta.url));
const root = dirname(here);
const [site, referencePng] = process.argv.slice(2);
if (!site || !existsSync(join(site, "index.html"))) {
    console.error("usage: node --experimental-websocket web/browser_test.mjs SITE_FOLDER [REFERENCE_MENU_PNG]");
    process.exit(2);
}
if (typeof WebSocket !== "function") {
    console.error("browser_test: no WebSocket in this Node.js; run it with node --experimental-websocket");
    process.exit(2);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function findChromium() {
    if (process.env.PT_CHROMIUM) return process.env.PT_CHROMIUM;
    for (const name of ["chromium", "chromium-browser"]) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
        } catch (e) { /* next */ }
    }
    console.error("browser_test: no chromium on PATH; install Debian's chromium or set PT_CHROMIUM");
    process.exit(2);
}

// Reads the first line a child prints that matches `pattern`, within `ms`.
function waitForLine(stream, pattern, ms, what) {
    return new Promise((resolve, reject) => {
        let text = "";
        const timer = setTimeout(() => reject(new Error(`${what}: nothing after ${ms} ms:\n${text}`)), ms);
        stream.on("data", (chunk) => {
            text += chunk.toString();
            const m = text.match(pattern);
            if (m) {
                clearTimeout(timer);
                resolve(m);
            }
        });
    });
}

async function startServer() {
    const server = spawn("python3", [join(here, "serve.py"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
    const m = await waitForLine(server.stdout, /served at (http:\/\/127\.0\.0\.1:\d+\/)/, 10000, "serve.py");
    return { server, url: m[1] };
}

// One browser with a fresh profile; `page` is a DevTools session on its one tab.
// `metrics`: the page's viewport as Emulation.setDeviceMetricsOverride takes it.
async function startBrowser(metrics, extraArgs = []) {
    const { width, height } = metrics;
    const profile = mkdtempSync(join(tmpdir(), "pt-chromium-"));
    const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader", `--user-data-dir=${profile}`,
        "--remote-debugging-port=0", `--window-size=${width},${height}`,
        ...extraArgs, "about:blank"];
    // Chromium refuses to start as root without it; other users keep the sandbox.
    if (process.getuid?.() === 0) args.unshift("--no-sandbox");
    // Its own process group, so that stopping it stops its helper processes too.
    const browser = spawn(findChromium(), args, { stdio: ["ignore", "ignore", "pipe"], detached: true });
    const m = await waitForLine(browser.stderr, /DevTools listening on (ws:\/\/[^\s]+)/, 30000, "chromium");
    const port = new URL(m[1]).port;
    let target = null;
    for (let i = 0; i < 50 && !target; ++i) {
        const list = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
        target = list.find((t) => t.type === "page");
        if (!target) await sleep(100);
    }
    const page = await connect(target.webSocketDebuggerUrl);
    page.metrics = metrics;
    // The profile goes once the browser has exited and stopped writing into it.
    const exited = new Promise((resolve) => browser.on("exit", resolve));
    const stop = async () => {
        page.close();
        try { process.kill(-browser.pid, "SIGTERM"); } catch (e) { browser.kill(); }
        await Promise.race([exited, sleep(5000)]);
        for (let i = 0; i < 20; ++i) {
            try {
                rmSync(profile, { recursive: true, force: true });
                return;
            } catch (e) {
                await sleep(250);  // a helper still writing as it goes
            }
        }
        console.log(`note: could not remove the browser profile ${profile}`);
    };
    return { page, stop, profile };
}

function connect(url) {
    return new Promise((resolve, reject) => {
        const ws = new WebSocket(url);
        let next = 1;
        const pending = new Map();
        const listeners = [];
        const session = {
            console: [],
            send(method, params = {}) {
                const id = next++;
                ws.send(JSON.stringify({ id, method, params }));
                return new Promise((res, rej) => pending.set(id, { res, rej, method }));
            },
            on(fn) { listeners.push(fn); },
            close() { ws.close(); },
            async evaluate(expression) {
                const r = await session.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
                if (r.exceptionDetails) {
                    const d = r.exceptionDetails;
                    throw new Error(`page: ${expression}: ${d.exception?.description ?? d.text}\n${session.console.join("\n")}`);
                }
                return r.result.value;
            },
        };
        ws.onopen = () => resolve(session);
        ws.onerror = (e) => reject(new Error(`DevTools connection failed: ${e.message || e}`));
        ws.onmessage = (event) => {
            const msg = JSON.parse(event.data);
            if (msg.id && pending.has(msg.id)) {
                const p = pending.get(msg.id);
                pending.delete(msg.id);
                if (msg.error) p.rej(new Error(`${p.method}: ${msg.error.message}`));
                else p.res(msg.result);
                return;
            }
            if (msg.method === "Runtime.consoleAPICalled") {
                session.console.push(msg.params.args.map((a) => a.value ?? a.description ?? "").join(" "));
            } else if (msg.method === "Runtime.exceptionThrown") {
                session.console.push(`exception: ${msg.params.exceptionDetails.exception?.description ?? msg.params.exceptionDetails.text}`);
            }
            for (const fn of listeners) fn(msg);
        };
    });
}

async function waitFor(what, ms, check) {
    const start = Date.now();
    for (;;) {
        const value = await check();
        if (value) return value;
        if (Date.now() - start > ms) throw new Error(`timed out after ${ms} ms waiting for ${what}`);
        await sleep(50);
    }
}

// Opens the page with `args` as its command line and waits for `frames` drawn frames.
async function openGame(page, url, args, frames = 30) {
    await page.send("Runtime.enable");
    await page.send("Page.enable");
    await page.send("Emulation.setDeviceMetricsOverride", page.metrics);
    const address = args ? `${url}?args=${encodeURIComponent(args)}` : url;
    await page.send("Page.navigate", { url: address });
    await waitFor(`${frames} frames of ${address}`, 30000,
        () => page.evaluate(`typeof Module !== "undefined" && !!Module.calledRun && Module._pt_web_frames(Module.ptGame) >= ${frames}`));
}

const pageX = (page, x, y) => page.evaluate(`Module._pt_web_page_x(Module.ptGame, ${x}, ${y})`);
const pageY = (page, x, y) => page.evaluate(`Module._pt_web_page_y(Module.ptGame, ${x}, ${y})`);
const storedBool = (page, key) => page.evaluate(`Module.ccall("pt_web_stored_bool", "number", ["number", "string"], [Module.ptGame, ${JSON.stringify(key)}])`);

// A finger down and up at stage point (x, y), as a phone's touch screen sends them.
async function tap(page, x, y, id = 1) {
    const point = { x: await pageX(page, x, y), y: await pageY(page, x, y), id, radiusX: 4, radiusY: 4, force: 1 };
    await page.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
    await page.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Plays a stored solution's touch events (down, move, up per finger, stage points) at their
// times on the game's clock, paced by the wall clock as a person's fingers are, as a touch screen
// sends them: every event carries the fingers still down.
async function playTouches(page, file) {
    const events = readFileSync(join(root, file), "utf8").split("\n")
        .map((l) => l.trim().split(/\s+/))
        .filter((f) => f.length === 5 && /^(down|move|up)$/.test(f[1]))
        .map(([t, kind, finger, x, y]) => ({ t: +t, kind, finger: +finger, x: +x, y: +y }));
    expect(events.length > 0, `no touches in ${file}`);
    // The stage maps to the page linearly; two probes give the map, so that no probe slows the replay.
    const [x0, y0, x1, y1] = [await pageX(page, 0, 0), await pageY(page, 0, 0), await pageX(page, 480, 320), await pageY(page, 480, 320)];
    const at = (e) => ({ x: x0 + (e.x * (x1 - x0)) / 480, y: y0 + (e.y * (y1 - y0)) / 320, id: e.finger, radiusX: 4, radiusY: 4, force: 1 });
    const start = Date.now() - (await page.evaluate("Module._pt_web_game_seconds(Module.ptGame)")) * 1000;
    const down = new Map();
    for (const e of events) {
        const wait = start + e.t * 1000 - Date.now();
        if (wait > 0) await sleep(wait);
        // Chrome presses the points a touchStart adds, moves those a touchMove lists and lets go
        // of those a touchEnd lists: the lifted finger alone, the others staying down.
        if (e.kind === "up") {
            down.delete(e.finger);
            await page.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [at(e)] });
            continue;
        }
        down.set(e.finger, at(e));
        await page.send("Input.dispatchTouchEvent",
            { type: e.kind === "down" ? "touchStart" : "touchMove", touchPoints: [...down.values()] });
    }
    return events.length;
}

// --- PNG, just enough for screenshots: 8-bit RGB or RGBA, not interlaced ---
function decodePng(buffer) {
    let pos = 8;
    let width = 0, height = 0, channels = 0;
    const idat = [];
    while (pos < buffer.length) {
        const length = buffer.readUInt32BE(pos);
        const type = buffer.toString("latin1", pos + 4, pos + 8);
        const data = buffer.subarray(pos + 8, pos + 8 + length);
        if (type === "IHDR") {
            width = data.readUInt32BE(0);
            height = data.readUInt32BE(4);
            const depth = data[8], color = data[9], interlace = data[12];
            if (depth !== 8 || (color !== 2 && color !== 6) || interlace !== 0) throw new Error("unsupported PNG");
            channels = color === 6 ? 4 : 3;
        } else if (type === "IDAT") {
            idat.push(data);
        }
        pos += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    const out = Buffer.alloc(width * height * 3);
    let prev = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
            let add = 0;
            if (filter === 1) add = a;
            else if (filter === 2) add = b;
            else if (filter === 3) add = (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            line[i] = (line[i] + add) & 255;
        }
        for (let x = 0; x < width; ++x) for (let k = 0; k < 3; ++k) out[(y * width + x) * 3 + k] = line[x * channels + k];
        prev = line;
    }
    return { width, height, rgb: out };
}

// Mean colour of a rectangle (pixels), 0..255 per channel.
function meanColour(img, x0, y0, w, h) {
    const sum = [0, 0, 0];
    for (let y = Math.floor(y0); y < Math.floor(y0 + h); ++y) {
        for (let x = Math.floor(x0); x < Math.floor(x0 + w); ++x) {
            for (let k = 0; k < 3; ++k) sum[k] += img.rgb[(y * img.width + x) * 3 + k];
        }
    }
    const n = Math.max(1, Math.floor(w) * Math.floor(h));
    return sum.map((s) => s / n);
}

// Mean difference of two pictures over a grid of blocks, each picture's own area `a` and `b`.
function blockDifference(imgA, a, imgB, b, cols = 24, rows = 16) {
    let total = 0;
    for (let r = 0; r < rows; ++r) {
        for (let c = 0; c < cols; ++c) {
            const ca = meanColour(imgA, a.x + (c * a.w) / cols, a.y + (r * a.h) / rows, a.w / cols, a.h / rows);
            const cb = meanColour(imgB, b.x + (c * b.w) / cols, b.y + (r * b.h) / rows, b.w / cols, b.h / rows);
            total += (Math.abs(ca[0] - cb[0]) + Math.abs(ca[1] - cb[1]) + Math.abs(ca[2] - cb[2])) / 3;
        }
    }
    return total / (cols * rows);
}

async function screenshot(page) {
    const shot = await page.send("Page.captureScreenshot", { format: "png" });
    return decodePng(Buffer.from(shot.data, "base64"));
}

// --- the checks ---
const results = [];
const only = process.env.PT_WEB_CHECKS ? new RegExp(process.env.PT_WEB_CHECKS) : null;
async function check(name, body) {
    if (only && !only.test(name)) return;
    const started = Date.now();
    try {
        await body();
        results.push({ name, ok: true });
        console.log(`PASS ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
        results.push({ name, ok: false });
        console.log(`FAIL ${name}: ${e.message}`);
    }
}

function expect(condition, message) {
    if (!condition) throw new Error(message);
}

const phone = { width: 844, height: 390, deviceScaleFactor: 2, mobile: true };
const { server, url } = await startServer();
const report = {};

await check("the page draws the main menu, letterboxed in a wide window, and reports its size and start", async () => {
    // 1000 x 500: wider than the game's 3:2, so bars left and right.
    const { page, stop } = await startBrowser({ width: 1000, height: 500, deviceScaleFactor: 1, mobile: false });
    try {
        await page.send("Network.enable");
        const sizes = new Map();
        page.on((msg) => {
            if (msg.method === "Network.loadingFinished") sizes.set(msg.params.requestId, msg.params.encodedDataLength);
        });
        const loadStart = Date.now();
        await openGame(page, url, "", 60);
        report.firstFrameMs = await page.evaluate("Module.ptFirstFrameMs");
        report.loadToFrames = Date.now() - loadStart;
        report.transferBytes = [...sizes.values()].reduce((a, b) => a + b, 0);
        expect(!page.console.some((l) => /exception|abort/i.test(l)), `page errors:\n${page.console.join("\n")}`);
        expect(page.console.some((l) => /renderer opengles2/.test(l)), `not the GL renderer:\n${page.console.join("\n")}`);
        const img = await screenshot(page);
        // The 3:2 picture is 750 x 500 in the middle: bars of 125 pixels.
        const left = meanColour(img, 0, 0, 120, img.height);
        const right = meanColour(img, img.width - 120, 0, 120, img.height);
        const inside = meanColour(img, 130, 0, img.width - 260, img.height);
        expect(Math.max(...left, ...right) < 8, `bars are not black: left ${left}, right ${right}`);
        expect(Math.max(...inside) > 40, `nothing drawn inside the letterbox: ${inside}`);
        const x0 = await pageX(page, 0, 0), x1 = await pageX(page, 480, 0);
        expect(Math.abs(x0 - 125) < 2 && Math.abs(x1 - 875) < 2, `stage spans ${x0}..${x1}, not 125..875`);
        if (referencePng) {
            const ref = decodePng(readFileSync(referencePng));
            const diff = blockDifference(img, { x: 125, y: 0, w: 750, h: 500 }, ref, { x: 0, y: 0, w: ref.width, h: ref.height });
            report.menuDifference = diff;
            // Animated parts and two renderers differ a little; another screen differs by far more.
            expect(diff < 12, `the page's menu differs from the desktop's by ${diff.toFixed(1)} per channel`);
        }
    } finally {
        await stop();
    }
});

await check("a phone turned upright letterboxes the picture above and below", async () => {
    const { page, stop } = await startBrowser(phone);
    try {
        await openGame(page, url, "", 10);
        await page.send("Emulation.setDeviceMetricsOverride", { width: 390, height: 844, deviceScaleFactor: 2, mobile: true });
        // 390 points wide: the 480 x 320 stage is 390 x 260, centred, so from y 292 to 552.
        await waitFor("the picture to follow the turn", 5000, async () => {
            const x0 = await pageX(page, 0, 320), x1 = await pageX(page, 480, 0);
            const top = await pageY(page, 0, 320), bottom = await pageY(page, 0, 0);
            return Math.abs(x0) < 2 && Math.abs(x1 - 390) < 2 && Math.abs(top - 292) < 2 && Math.abs(bottom - 552) < 2;
        });
        const size = await page.evaluate("[Module.canvas.width, Module.canvas.height]");
        expect(size[0] === 780 && size[1] === 1688, `the canvas has ${size} pixels, not the 2x screen's 780,1688`);
        const img = await screenshot(page);
        const scale = img.width / 390;
        const above = meanColour(img, 0, 0, img.width, 280 * scale);
        const inside = meanColour(img, 0, 300 * scale, img.width, 240 * scale);
        expect(Math.max(...above) < 8 && Math.max(...inside) > 40, `bar ${above}, picture ${inside}`);
    } finally {
        await stop();
    }
});

await check("a Red level is won by touch events", async () => {
    // A phone held sideways: a 2x screen, touch only.
    const { page, stop } = await startBrowser(phone);
    try {
        await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
        await openGame(page, url, "--level red 1", 2);
        await playTouches(page, "levels/solutions/red/level_01.txt");
        await waitFor("the win", 20000, () => page.console.some((l) => /Haha Success/.test(l)));
        expect(!page.console.some((l) => /Failed/.test(l)), "the level was lost first");
    } finally {
        await stop();
    }
});

// Balance's drops land where the fingers let go and its pile must then stand: it wins only when
// the page steps the physics as the desktop does, through the long frames of its first second.
await check("a Balance level is won by touch events", async () => {
    const { page, stop } = await startBrowser(phone);
    try {
        await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
        await openGame(page, url, "--level balance 1", 2);
        await playTouches(page, "levels/solutions/balance/level_01.txt");
        await waitFor("the win", 30000, () => page.console.some((l) => /Haha Success|Failed/.test(l)))
            .catch((e) => { throw new Error(`${e.message}; the page said last:\n${page.console.slice(-15).join("\n")}`); });
        expect(!page.console.some((l) => /Failed/.test(l)), `the level was lost first:\n${page.console.join("\n")}`);
    } finally {
        await stop();
    }
});

// Red's taps and Balance's drops, replayed on the game's own clock: the page steps as the desktop,
// on a slow phone too (the browser's processor slowed down: frames of 50 ms and more).
for (const [game, level, slowdown] of [["red", 2, 1], ["balance", 1, 1], ["balance", 1, 6]]) {
    const slow = slowdown > 1 ? ` on a processor ${slowdown} times slower` : "";
    await check(`?args=--autoplay ${game} ${level} plays the packed stored solution to a win${slow}`, async () => {
        const { page, stop } = await startBrowser(phone);
        try {
            if (slowdown > 1) await page.send("Emulation.setCPUThrottlingRate", { rate: slowdown });
            await openGame(page, url, `--autoplay ${game} ${level}`, 2);
            const file = `/solutions/${game}/level_${String(level).padStart(2, "0")}.txt`;
            expect(page.console.some((l) => l.includes(" events from " + file)),
                `no stored solution read:\n${page.console.join("\n")}`);
            await waitFor("the end", 30000, () => page.console.some((l) => /Haha Success|Failed/.test(l)));
            const frames = await page.evaluate("Module._pt_web_frames(Module.ptGame)");
            const steps = Math.round((await page.evaluate("Module._pt_web_game_seconds(Module.ptGame)")) * 60);
            console.log(`note: ${game} ${level}${slow}: ${frames} frames drawn for ${steps} steps of 1/60 s`);
            expect(!page.console.some((l) => /Failed/.test(l)), "the level was lost");
        } finally {
            await stop();
        }
    });
}

await check("the music switch, tapped on the main menu, is the same after a reload", async () => {
    const { page, stop } = await startBrowser(phone);
    try {
        await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
        await openGame(page, url, "", 30);
        const before = await storedBool(page, "MUSIC_ON");
        const savesBefore = await page.evaluate("Module.ptDataFolder ? (Module.ptDataFolder.saves || 0) : -1");
        expect(savesBefore >= 0, `the data folder is not kept in IndexedDB:\n${page.console.join("\n")}`);
        await tap(page, 286, 113);
        await waitFor("the switch to flip", 5000, async () => (await storedBool(page, "MUSIC_ON")) !== before);
        const after = await storedBool(page, "MUSIC_ON");
        expect(after === 0 || after === 1, `MUSIC_ON reads ${after}`);
        await waitFor("the data folder to reach IndexedDB", 5000,
            async () => (await page.evaluate("Module.ptDataFolder.saves || 0")) > savesBefore && !(await page.evaluate("Module.ptDataFolder.busy")));
        page.console.length = 0;
        await page.send("Page.reload", { ignoreCache: true });
        // The old page answers until it is gone: wait for the new one's first frame line.
        await waitFor("the reloaded page's first frame", 30000, () => page.console.some((l) => /web: first frame/.test(l)));
        await waitFor("the reloaded page", 30000,
            () => page.evaluate(`typeof Module !== "undefined" && !!Module.calledRun && Module._pt_web_frames(Module.ptGame) >= 10`));
        const reloaded = await storedBool(page, "MUSIC_ON");
        expect(reloaded === after, `after the reload MUSIC_ON reads ${reloaded}, not ${after}`);
    } finally {
        await stop();
    }
});

await check("keys play as on the desktop: Tab walks to Play, Enter presses it", async () => {
    const { page, stop } = await startBrowser({ width: 960, height: 640, deviceScaleFactor: 1, mobile: false });
    try {
        await openGame(page, url, "", 30);
        for (const [key, code, keyCode] of [["Tab", "Tab", 9], ["Enter", "Enter", 13]]) {
            await page.send("Input.dispatchKeyEvent", { type: "keyDown", key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode });
            await page.send("Input.dispatchKeyEvent", { type: "keyUp", key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode });
            await sleep(100);
        }
        await waitFor("the game selection", 5000, () => page.console.some((l) => /GameSelectLayer init/.test(l)));
        expect(page.console.some((l) => /Click Play/.test(l)), "Play was not the button pressed");
    } finally {
        await stop();
    }
});

await check("sound waits for the first touch, as browsers ask", async () => {
    const { page, stop } = await startBrowser(phone);
    try {
        await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
        await openGame(page, url, "", 30);
        const state = () => page.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
        expect((await state()) === "suspended", `before any gesture the sound is ${await state()}`);
        await tap(page, 20, 300);  // sky in the top left corner: no button there
        await waitFor("the sound to start", 5000, async () => (await state()) === "running");
    } finally {
        await stop();
    }
});

await check("the game speaks the browser's language, and ?args=--lang overrides it", async () => {
    const { page, stop } = await startBrowser(phone, ["--lang=zh-CN", "--accept-lang=zh-CN"]);
    try {
        await openGame(page, url, "", 2);
        expect(page.console.includes("language=1"), `not Chinese:\n${page.console.join("\n")}`);
        page.console.length = 0;
        await openGame(page, url, "--lang en", 2);
        await waitFor("the English start", 10000, () => page.console.includes("language=0"));
    } finally {
        await stop();
    }
});

await check("a browser that refuses storage gets one console line and the game plays on", async () => {
    const { page, stop } = await startBrowser(phone);
    try {
        await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
        // As a locked-down browser does: opening a database fails.
        await page.send("Page.addScriptToEvaluateOnNewDocument", { source: `
            Object.defineProperty(window, "indexedDB", { value: { open() {
                const request = {};
                setTimeout(() => { request.error = new DOMException("refused by the test", "SecurityError");
                                   request.onerror && request.onerror({ preventDefault() {} }); }, 0);
                return request; } } });` });
        await openGame(page, url, "", 30);
        const lines = page.console.filter((l) => /storage/.test(l));
        expect(lines.length === 1 && /refuses storage/.test(lines[0]), `storage lines:\n${lines.join("\n")}`);
        const before = await storedBool(page, "MUSIC_ON");
        await tap(page, 286, 113);
        await waitFor("the switch to flip in memory", 5000, async () => (await storedBool(page, "MUSIC_ON")) !== before);
        expect(page.console.filter((l) => /storage/.test(l)).length === 1, `more storage lines:\n${page.console.join("\n")}`);
    } finally {
        await stop();
    }
});

await check("a browser out of quota says so once and the game plays on", async () => {
    const { page, stop } = await startBrowser(phone);
    try {
        await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
        await openGame(page, url, "", 30);
        // The folder was read back; from now on every write to IndexedDB is refused.
        await page.evaluate(`IDBObjectStore.prototype.put = function () {
            throw new DOMException("the test's disk is full", "QuotaExceededError"); }; true`);
        const first = await storedBool(page, "MUSIC_ON");
        for (let i = 1; i <= 3; ++i) {
            await tap(page, 286, 113);
            await waitFor(`flip ${i}`, 5000, async () => (await storedBool(page, "MUSIC_ON")) === (i % 2 === 1 ? 1 - Math.max(first, 0) : Math.max(first, 0)));
            await waitFor("the write attempt to end", 5000, () => page.evaluate("!Module.ptDataFolder.busy"));
        }
        const lines = page.console.filter((l) => /storage/.test(l));
        expect(lines.length === 1 && /could not write progress/.test(lines[0]), `storage lines:\n${lines.join("\n")}`);
    } finally {
        await stop();
    }
});

server.kill();
if (report.transferBytes !== undefined) {
    console.log(`page transfer: ${report.transferBytes} bytes (${(report.transferBytes / 1e6).toFixed(2)} MB) as Chromium received it`);
    console.log(`first frame: ${Math.round(report.firstFrameMs)} ms after navigation start; 60 frames ${report.loadToFrames} ms after the navigation was asked for`);
}
if (report.menuDifference !== undefined) console.log(`menu against the desktop's: ${report.menuDifference.toFixed(1)} per channel`);
const failed = results.filter((r) => !r.ok).length;
// Closes on the usual "N passed, N failed" line, which CI logs are read for.
console.log(`browser: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
