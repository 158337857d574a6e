"""A web server for the update check's tests: serves a folder on 127.0.0.1 and records each
request's method, path and headers as one JSON line. Prints "PORT n" once listening and ends
when its standard input closes."""
import argparse
import functools
import http.server
import json
import os
import sys
import threading

parser = argparse.ArgumentParser()
parser.add_argument("--root", required=True)
parser.add_argument("--record", required=True)
args = parser.parse_args()
lock = threading.Lock()


class Handler(http.server.SimpleHTTPRequestHandler):
    def record(self):
        with lock, open(args.record, "a", encoding="utf-8") as out:
            out.write(json.dumps({"method": self.command, "path": self.path,
                                  "headers": [[k, v] for k, v in self.headers.items()]}) + "\n")

    def do_HEAD(self):
        self.record()
        super().do_HEAD()

    def do_GET(self):
        self.record()
        super().do_GET()

    def log_message(self, *unused):
        pass


server = http.server.ThreadingHTTPServer(
    ("127.0.0.1", 0), functools.partial(Handler, directory=args.root))
server.daemon_threads = True
threading.Thread(target=server.serve_forever, daemon=True).start()
print("PORT", server.server_address[1], flush=True)
sys.stdin.read()
os._exit(0)
