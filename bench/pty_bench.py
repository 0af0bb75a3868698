#!/usr/bin/env python3
"""Figures for a program in a real pty at 80 x 25: idle CPU at a prompt, key
to screen latency, start to first complete frame (beside a peer program),
bytes written to the terminal, and peak memory. Prints figures; judges nothing.

Usage: pty_bench.py BIN_DIR   (the folder of the built programs)
"""
import fcntl
import os
import pty
import select
import shutil
import statistics
import struct
import sys
import termios
import time

ROWS, COLUMNS = 25, 80
TERM = "xterm-256color"
TICK = os.sysconf("SC_CLK_TCK")


class Session:
    """One program on the master side of a fresh pty."""

    def __init__(self, argv, env=None):
        self.started = time.perf_counter()
        pid, fd = pty.fork()
        if pid == 0:
            os.environ["TERM"] = TERM
            os.environ.setdefault("LANG", "C.UTF-8")
            os.environ.update(env or {})
            os.execvp(argv[0], argv)
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        self.pid, self.fd, self.output = pid, fd, bytearray()

    def read(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return b""
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            return b""
        self.output += data
        return data

    def wait_for(self, needle, timeout=10.0):
        """Seconds from now until the output holds the needle."""
        start, deadline = time.perf_counter(), time.perf_counter() + timeout
        while needle not in self.output:
            if time.perf_counter() > deadline:
                raise TimeoutError(needle)
            self.read(0.05)
        return time.perf_counter() - start

    def quiet(self, seconds=0.2):
        """Reads until the program has written nothing for a while."""
        while self.read(seconds):
            pass

    def send(self, data):
        os.write(self.fd, data)

    def key_latency(self, key):
        """Seconds from writing the key to the first byte the program writes back."""
        self.quiet(0.05)
        start = time.perf_counter()
        self.send(key)
        while not self.read(2.0):
            if time.perf_counter() - start > 2.0:
                raise TimeoutError("no answer to a key")
        latency = time.perf_counter() - start
        self.quiet(0.05)
        return latency

    def cpu_seconds(self):
        with open(f"/proc/{self.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICK

    def peak_memory_kib(self):
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def close(self):
        try:
            os.kill(self.pid, 15)
            os.waitpid(self.pid, 0)
        except OSError:
            pass
        os.close(self.fd)


def milliseconds(seconds):
    return f"{seconds * 1000:8.2f} ms"


def first_frame(argv, needle, runs=20):
    times = []
    for _ in range(runs):
        session = Session(argv)
        session.wait_for(needle)
        times.append(time.perf_counter() - session.started)
        session.close()
    return statistics.median(times)


def main():
    bin_dir = sys.argv[1]
    brevant = os.path.join(bin_dir, "brevant")
    title_done = "Press SpaceBar to continue".encode()
    frame_corner = "╝".encode()

    print(f"machine: {os.uname().sysname} {os.uname().machine}, {os.cpu_count()} CPUs, "
          f"python {sys.version.split()[0]}, TERM={TERM}")

    # Start to first complete frame (the title frame, before its lines are revealed).
    ours = first_frame([brevant], frame_corner)
    peer_argv = (["dialog", "--infobox", "ready", "3", "20"] if shutil.which("dialog")
                 else ["sh", "-c", "tput clear; printf ready; sleep 1"])
    peer = first_frame(peer_argv, b"ready")
    print(f"start to first frame   brevant {milliseconds(ours)}   peer ({peer_argv[0]}) "
          f"{milliseconds(peer)}   ratio {ours / peer:5.2f}")

    # Bytes for the whole title screen: every one of the 2000 cells turns red.
    session = Session([brevant])
    session.wait_for(title_done)
    session.quiet(0.3)
    title_bytes = len(session.output)
    print(f"title screen           {title_bytes:8d} bytes for 2000 changed cells "
          f"({title_bytes / 2000:.2f} bytes a cell)")

    session.send(b" ")
    session.wait_for(b"Enter selection:")
    session.quiet(0.3)

    # Idle CPU while waiting at the menu prompt.
    before = session.cpu_seconds()
    time.sleep(5)
    idle = session.cpu_seconds() - before
    print(f"CPU while waiting 5 s  {idle * 1000:8.1f} ms (clock tick {1000 / TICK:.0f} ms)")

    # One typed character: bytes written for one changed cell.
    mark = len(session.output)
    session.send(b"1")
    session.quiet(0.2)
    print(f"one typed character    {len(session.output) - mark:8d} bytes for 1 changed cell")

    # Key to screen: a digit, then Esc clearing the line, 100 times each.
    digits, escapes = [], []
    for _ in range(100):
        digits.append(session.key_latency(b"2"))
        escapes.append(session.key_latency(b"\x1b"))
    escape_delay = os.environ.get("ESCDELAY", "25")
    print(f"key to screen, digit   median {milliseconds(statistics.median(digits))}   "
          f"worst {milliseconds(max(digits))}")
    print(f"key to screen, Esc     median {milliseconds(statistics.median(escapes))}   "
          f"worst {milliseconds(max(escapes))}   (includes the {escape_delay} ms Esc delay)")

    print(f"peak resident memory   {session.peak_memory_kib():8d} KiB")
    session.close()


if __name__ == "__main__":
    main()
