"""A peer whose answer never ends, on 127.0.0.1: a mail server whose greeting or EHLO reply
goes on line after line, or a web server whose headers or body go on. It prints "PORT n" once
it listens. For each connection it writes one line to the record file when it stops sending:
"closed" when the client closed the connection, "gave up" when the client was still reading
after a gigabyte. On the end of its standard input it waits for the connections it serves to
stop and exits."""

import argparse
import socket
import sys
import threading

parser = argparse.ArgumentParser()
parser.add_argument("--mode", required=True,
                    choices=["smtp-greeting", "smtp-ehlo", "http-headers", "http-body"])
parser.add_argument("--record", required=True)
args = parser.parse_args()
lock = threading.Lock()
GIVE_UP = 1 << 30


def record(text):
    with lock, open(args.record, "a") as out:
        out.write(text + "\n")


def read_until(connection, end):
    data = b""
    while end not in data:
        piece = connection.recv(4096)
        if not piece:
            raise ConnectionError("the client closed before asking")
        data += piece
    return data


def endless(connection, line):
    sent = 0
    while sent < GIVE_UP:
        connection.sendall(line * 64)
        sent += len(line) * 64
    record("gave up")


def serve(connection):
    try:
        with connection:
            if args.mode == "smtp-greeting":
                endless(connection, b"220-still greeting you\r\n")
            elif args.mode == "smtp-ehlo":
                connection.sendall(b"220 peer.example ESMTP\r\n")
                read_until(connection, b"\n")
                connection.sendall(b"250-peer.example\r\n")
                endless(connection, b"250-X-MORE-AND-MORE\r\n")
            else:
                request = read_until(connection, b"\r\n\r\n")
                if args.mode == "http-headers":
                    connection.sendall(b"HTTP/1.1 200 OK\r\n")
                    endless(connection, b"X-Filler: " + b"f" * 50 + b"\r\n")
                else:
                    connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                                       b"Connection: close\r\n\r\n")
                    if not request.startswith(b"HEAD "):
                        endless(connection, b"2201\r\n")
    except OSError:
        record("closed")


listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.bind(("127.0.0.1", 0))
listener.listen(8)
served = []


def accept():
    while True:
        connection, _ = listener.accept()
        thread = threading.Thread(target=serve, args=(connection,))
        with lock:
            served.append(thread)
        thread.start()


threading.Thread(target=accept, daemon=True).start()
print("PORT", listener.getsockname()[1], flush=True)
sys.stdin.read()
with lock:
    threads = list(served)
for thread in threads:
    thread.join()
sys.exit(0)
