#!/usr/bin/env python3
"""Figures for the programs in a real pty at 80 x 25: idle CPU at a prompt, key
to screen latency, start to first complete frame (the three programs side by
side, and beside a peer program), bytes written to the terminal, peak memory,
the write(2) calls of a printed report (with strace, where installed), and
how long a termination signal takes to end a program stuck on a full print
pipe. Prints figures; judges nothing.

Usage: pty_bench.py BIN_DIR   (the folder of the built programs)
"""
import fcntl
import os
import pty
import select
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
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


def first_frames_side_by_side(programs, needle, runs=30):
    """Median start to first frame of each program, the runs interleaved so
    that a busy moment of the machine falls on all of them alike."""
    times = {program: [] for program in programs}
    for _ in range(runs):
        for program in programs:
            session = Session([program])
            session.wait_for(needle)
            times[program].append(time.perf_counter() - session.started)
            session.close()
    return {program: statistics.median(values) for program, values in times.items()}


def failed_opens_before_output(argv, drive=None):
    """The open(2) calls that failed before the program's first write to the
    terminal: each library looked for where it is not, and so on. The program
    runs to its end (drive, given the session, ends it), traced by strace."""
    with tempfile.TemporaryDirectory() as folder:
        trace = os.path.join(folder, "trace")
        session = Session(["strace", "-f", "-qq", "-e", "trace=open,openat,write", "-o", trace]
                          + argv)
        if drive:
            drive(session)
        os.waitpid(session.pid, 0)
        os.close(session.fd)
        failed = 0
        with open(trace) as lines:
            for line in lines:
                call = line.split(None, 1)[1] if " " in line else line
                if call.startswith("write(1,"):
                    break
                if call.startswith(("open(", "openat(")) and "= -1 " in call:
                    failed += 1
        return failed


def first_frames_interleaved(runs_of, runs=30):
    """Median start to first frame of each (argv, needle), the runs interleaved."""
    times = [[] for _ in runs_of]
    for _ in range(runs):
        for index, (argv, needle) in enumerate(runs_of):
            session = Session(argv)
            session.wait_for(needle)
            times[index].append(time.perf_counter() - session.started)
            session.close()
    return [statistics.median(values) for values in times]


CASTRANE_ANSWERS = ["100000", "3", "5000", "50000", "1.10", ".48", ".33", ".14", ".28",
                    "1.06", "1990"]


def start_castrane_report(session):
    """castrane's worked example, up to ENTER at the printer box."""
    session.wait_for(b"Press SpaceBar to continue")
    session.send(b" ")
    for answer in CASTRANE_ANSWERS:
        session.quiet(0.05)
        session.send(answer.encode() + b"\r")
    session.wait_for(b"[P]rinter")
    session.send(b"P")
    session.wait_for(b"ENTER")
    session.send(b"\r")


def type_castrane_report(session):
    """castrane's worked example, printed; returns when the report is out."""
    start_castrane_report(session)
    session.wait_for(b"continue", timeout=30)


def type_hollimer_report(session):
    """A budget of one pay check and a rent, printed; returns when it is out."""
    session.wait_for(b"Press SpaceBar to continue")
    session.send(b" ")
    for answer in ["0", "0", "1"]:
        session.quiet(0.05)
        session.send(answer.encode() + b"\r")
    session.wait_for(b"sources")
    session.send(b"N\r")
    session.wait_for(b"Amount")
    session.send(b"2000\r")
    session.wait_for(b"Fixed")
    for i in range(1, 26):
        session.quiet(0.02)
        session.send(b"1500\r" if i == 22 else b"0\r")
    session.wait_for(b"loans)")
    session.send(b"E,0\r")
    for _ in range(3):
        session.quiet(0.05)
        session.send(b"0\r")
    session.wait_for(b"printed")
    session.send(b"y")
    session.wait_for(b"ENTER")
    session.send(b"\r")
    session.wait_for(b"Another", timeout=30)


def report_writes(bin_dir, program, type_report):
    """write(2) calls and bytes that reached the printer for one report."""
    with tempfile.TemporaryDirectory() as folder:
        paper = os.path.join(folder, "paper")
        trace = os.path.join(folder, "trace")
        open(paper, "w").close()
        session = Session(["strace", "-f", "-qq", "-e", "trace=openat,write", "-o", trace,
                           os.path.join(bin_dir, program)],
                          env={"LPT1": paper})
        type_report(session)
        # The program ends by itself, and strace with it: a signal to strace
        # would leave it waiting on its tracee.
        session.quiet(0.1)
        session.send(b"\r")
        session.quiet(0.1)
        session.send(b"n")
        os.waitpid(session.pid, 0)
        os.close(session.fd)
        printer_fds, writes = set(), 0
        with open(trace) as lines:
            for line in lines:
                if "openat(" in line and paper in line and "= " in line:
                    printer_fds.add(line.rsplit("= ", 1)[1].split()[0])
                elif " write(" in line and line.split(" write(", 1)[1].split(",")[0] in printer_fds:
                    writes += 1
        return writes, os.path.getsize(paper)


def signal_to_end_on_full_pipe(bin_dir, runs=5):
    """Seconds from SIGTERM to the end of castrane stuck writing its report
    into a print pipe whose buffer is full."""
    times = []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as folder:
            fifo = os.path.join(folder, "fifo")
            os.mkfifo(fifo)
            reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
            writer = os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
            try:
                while True:
                    os.write(writer, b"j" * 4096)
            except BlockingIOError:
                pass
            os.close(writer)
            session = Session([os.path.join(bin_dir, "castrane")], env={"LPT1": fifo})
            start_castrane_report(session)
            session.quiet(0.3)
            start = time.perf_counter()
            os.kill(session.pid, 15)
            os.waitpid(session.pid, 0)
            times.append(time.perf_counter() - start)
            os.close(session.fd)
            os.close(reader)
    return statistics.median(times), max(times)


def main():
    bin_dir = sys.argv[1]
    brevant = os.path.join(bin_dir, "brevant")
    title_done = "Press SpaceBar to continue".encode()
    frame_corner = "╝".encode()

    print(f"machine: {os.uname().sysname} {os.uname().machine}, {os.cpu_count()} CPUs, "
          f"python {sys.version.split()[0]}, TERM={TERM}")

    # The three programs side by side: the two that print must not pay for
    # the spooler's library at start-up.
    programs = [os.path.join(bin_dir, name) for name in ("brevant", "castrane", "hollimer")]
    frames = first_frames_side_by_side(programs, frame_corner)
    base = frames[programs[0]]
    print("start to first frame   " + "   ".join(
        f"{os.path.basename(p)} {milliseconds(t).strip()} ({t / base:4.2f})"
        for p, t in frames.items()))

    # Start to first complete frame (the title frame, before its lines are
    # revealed), the runs interleaved with the peer's.
    peer_argv = (["dialog", "--infobox", "ready", "3", "20"] if shutil.which("dialog")
                 else ["sh", "-c", "tput clear; printf ready; sleep 1"])
    ours, peer = first_frames_interleaved([([brevant], frame_corner), (peer_argv, b"ready")])
    print(f"start to first frame   brevant {milliseconds(ours)}   peer ({peer_argv[0]}) "
          f"{milliseconds(peer)}   ratio {ours / peer:5.2f}")

    if shutil.which("strace"):
        def leave_brevant(session):
            session.wait_for(title_done)
            session.send(b" ")
            session.wait_for(b"Enter selection:")
            session.send(b"17\r")

        ours = failed_opens_before_output([brevant], leave_brevant)
        peer = failed_opens_before_output(peer_argv)
        print(f"failed opens to output brevant {ours:5d}   peer ({peer_argv[0]}) {peer:5d}")
    else:
        print("failed opens to output (strace is not installed)")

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

    if shutil.which("strace"):
        for program, type_report in (("castrane", type_castrane_report),
                                     ("hollimer", type_hollimer_report)):
            writes, size = report_writes(bin_dir, program, type_report)
            print(f"printed report         {program} {writes:5d} writes for {size} bytes")
    else:
        print("printed report         (strace is not installed: no count of writes)")

    median, worst = signal_to_end_on_full_pipe(bin_dir)
    print(f"SIGTERM to end, stuck on a full print pipe   median {milliseconds(median)}   "
          f"worst {milliseconds(worst)}")


if __name__ == "__main__":
    main()
