"""A pty for xterm.js in a browser: serves the page and carries the bytes.

The page posts what xterm.js sends to /input and long-polls /output for what
the pty wrote, on the loopback address only, at a port written to PORT_FILE.
For one test page: no authentication, everything kept in memory.

usage: xtermjs_bridge.py PORT_FILE PAGE MODULES ROWS COLUMNS COMMAND...
"""
import fcntl
import http.server
import os
import pty
import struct
import sys
import termios
import threading
import urllib.parse

# How long a poll for output waits when nothing comes.
POLL_SECONDS = 10

FILES = {
    "/": ("text/html", None),
    "/xterm.js": ("text/javascript", "@xterm/xterm/lib/xterm.js"),
    "/xterm.css": ("text/css", "@xterm/xterm/css/xterm.css"),
}


class Pty:
    def __init__(self, command, rows, columns):
        self.output = bytearray()
        self.changed = threading.Condition()
        pid, self.master = pty.fork()
        if pid == 0:
            os.execvp(command[0], command)
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        while True:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                data = b""
            if not data:
                return
            with self.changed:
                self.output += data
                self.changed.notify_all()

    def write(self, data):
        while data:
            data = data[os.write(self.master, data):]

    def output_from(self, start):
        with self.changed:
            self.changed.wait_for(lambda: len(self.output) > start, timeout=POLL_SECONDS)
            return bytes(self.output[start:])


def handler(session, page, modules):
    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            url = urllib.parse.urlsplit(self.path)
            if url.path == "/output":
                start = int(urllib.parse.parse_qs(url.query).get("from", ["0"])[0])
                self._answer("application/octet-stream", session.output_from(start))
                return
            if url.path not in FILES:
                self.send_error(404)
                return
            kind, name = FILES[url.path]
            with open(page if name is None else os.path.join(modules, name), "rb") as f:
                self._answer(kind, f.read())

        def do_POST(self):
            if self.path != "/input":
                self.send_error(404)
                return
            session.write(self.rfile.read(int(self.headers["Content-Length"])))
            self._answer("text/plain", b"")

        def _answer(self, kind, body):
            self.send_response(200)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    return Handler


def main():
    port_file, page, modules, rows, columns = sys.argv[1:6]
    session = Pty(sys.argv[6:], int(rows), int(columns))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler(session, page, modules))
    server.daemon_threads = True
    with open(port_file + ".new", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(port_file + ".new", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
