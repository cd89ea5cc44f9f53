#!/usr/bin/env python3
"""serve.py: serves the built page on localhost only: `serve.py SITE_FOLDER [PORT]`.

Python's own file server, with the WebAssembly type browsers need to compile while downloading,
and gzip for browsers that ask for it, as static hosts do.
"""
import functools
import gzip
import http.server
import io
import os
import sys
import threading

# Compressed once per file version; the page is a handful of files.
_compressed = {}
_compressed_lock = threading.Lock()


def gzipped(path):
    stamp = os.stat(path)
    key = (path, stamp.st_mtime_ns, stamp.st_size)
    with _compressed_lock:
        if key not in _compressed:
            with open(path, "rb") as f:
                _compressed[key] = gzip.compress(f.read(), compresslevel=6)
        return _compressed[key]


COMPRESSED = {".html", ".js", ".wasm", ".data"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".html": "text/html", ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not wants_gzip or not os.path.isfile(path) or os.path.splitext(path)[1] not in COMPRESSED:
            return super().send_head()
        body = gzipped(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, format, *args):
        pass  # a page load is a handful of requests; the game's own console tells the story

    def handle(self):
        try:
            super().handle()
        except (ConnectionResetError, BrokenPipeError):
            pass  # the browser closed the tab mid-download

    def end_headers(self):
        # A rebuilt page is fetched again, not taken from the cache.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: serve.py SITE_FOLDER [PORT]")
    site = sys.argv[1]
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"serve.py: {site} has no index.html; run scripts/web.sh build first")
    try:
        port = int(sys.argv[2]) if len(sys.argv) == 3 else 8024
    except ValueError:
        sys.exit(f"serve.py: the port must be a number, not {sys.argv[2]!r}")
    # Compressed before the address is printed, so that the first visit is not kept waiting.
    for name in sorted(os.listdir(site)):
        if os.path.splitext(name)[1] in COMPRESSED:
            gzipped(os.path.join(site, name))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=site))
    print(f"Physics Trio is served at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
