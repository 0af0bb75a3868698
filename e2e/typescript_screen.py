"""Prints the screen that a typescript (script -O) leaves, one line per row.

The bytes a program and its shell wrote are replayed into a VT100 screen of
the size given (pyte), so a test can read what a real terminal shows without
reading the terminal's own window.

usage: typescript_screen.py LOG COLUMNS ROWS
"""
import os
import re
import sys

import pyte

# Saving and restoring a private mode (CSI ? n s, CSI ? n r) changes nothing
# on the screen, and pyte takes the second for its scroll margins and fails.
SAVED_MODES = re.compile(rb"\x1b\[\?[0-9;]*[sr]")
# A device control string (a question to the terminal, such as DECRQSS)
# shows nothing either, and pyte would print its text.
CONTROL_STRINGS = re.compile(rb"\x1bP.*?\x1b\\", re.DOTALL)


def main() -> None:
    log, columns, rows = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    screen = pyte.Screen(columns, rows)
    stream = pyte.ByteStream(screen)
    with open(log, "rb") as typescript:
        stream.feed(CONTROL_STRINGS.sub(b"", SAVED_MODES.sub(b"", typescript.read())))
    try:
        for line in screen.display:
            print(line.rstrip())
        sys.stdout.flush()
    except BrokenPipeError:
        # A reader that has seen what it wanted may leave early; the rest
        # goes nowhere, as Python's documentation advises.
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())


if __name__ == "__main__":
    main()
