#!/usr/bin/env python3
"""serve.py: serves the built page on localhost only: `serve.py SITE_FOLDER [PORT]`.

Python's own file server, with the WebAssembly type browsers need to compile while downloading.
"""
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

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
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=site))
    print(f"Physics Trio is served at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
