#!/usr/bin/env python3
"""A tile server for the tests, on 127.0.0.1 and a free port (printed first).

GET /file/NAME     the file NAME of the folder given as argv[1], typed by extension
GET /stall         answers nothing for a minute
GET /html          a 404 page in text/html
GET /wrongtype     bytes as application/octet-stream
GET /redirect/NAME a 302 to /file/NAME
HEAD /...          404 at once, or nothing for a minute when the folder holds "stall-head"
Every request path is appended to argv[2], one per line.
"""
import http.server
import os
import sys
import threading
import time

FOLDER, LOG = sys.argv[1], sys.argv[2]
TYPES = {".png": "image/png", ".jpg": "image/jpeg", ".gif": "image/gif"}
lock = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send(self, code, ctype, body, extra=()):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        for k, v in extra:
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)

    def do_HEAD(self):
        with lock, open(LOG, "a") as f:
            f.write("HEAD " + self.path + "\n")
        if os.path.exists(os.path.join(FOLDER, "stall-head")):
            time.sleep(60)
            return
        self.send_response(404)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        with lock, open(LOG, "a") as f:
            f.write(self.path + " " + self.headers.get("User-Agent", "") + "\n")
        p = self.path.split("?")[0]
        if p.startswith("/file/"):
            name = os.path.basename(p[6:])
            path = os.path.join(FOLDER, name)
            if not os.path.isfile(path):
                return self.send(404, "text/html", b"<html><body><p>No tile</p></body></html>")
            with open(path, "rb") as f:
                body = f.read()
            return self.send(200, TYPES.get(os.path.splitext(name)[1], "application/octet-stream"), body)
        if p == "/stall":
            time.sleep(60)
            return
        if p == "/html":
            return self.send(404, "text/html; charset=utf-8",
                             "<html><head><style>x{}</style></head><body><h1>Not\nfound</h1>Tile &amp;lt;3&gt; ș</body></html>".encode())
        if p == "/wrongtype":
            return self.send(200, "application/octet-stream", b"\x00\x01\x02")
        if p.startswith("/redirect/"):
            return self.send(302, "text/plain", b"", [("Location", "/file/" + p[10:])])
        self.send(404, "text/plain", b"unknown")


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
