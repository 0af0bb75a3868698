"""Tells the cursor that a terminal window shows: its shape and whether it blinks.

It reads the window from the X server with the cursor hidden (CSI ? 25 l on
the terminal's own pty) and then shown: what differs is the cursor. Only for
a window whose contents stand still meanwhile, on a display of its own.

usage: cursor_shape.py [--shape] WINDOW TTY   prints e.g. "bar blinking 1x22",
       or with --shape only the shape, as soon as the cursor is seen: "bar"
"""
import ctypes
import os
import sys
import time

# Long enough to take in one on and one off phase of every terminal tried
# (the longest, alacritty's, lasts 750 ms).
WATCH_SECONDS = 1.2
SETTLE_SECONDS = 0.25


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    # Only the first fields are read; the rest is room for the whole struct.
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("rest", ctypes.c_char * 256)]


ALL_PLANES = 0xFFFFFFFF
Z_PIXMAP = 2


class Window:
    def __init__(self, window):
        x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                           ctypes.POINTER(XWindowAttributes)]
        x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                            ctypes.c_int, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_ulong)]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.x = x
        self.display = x.XOpenDisplay(None)
        if not self.display:
            sys.exit("cursor_shape: cannot open the display")
        self.root = x.XDefaultRootWindow(self.display)
        attributes = XWindowAttributes()
        x.XGetWindowAttributes(self.display, window, ctypes.byref(attributes))
        self.width, self.height = attributes.width, attributes.height
        left, top, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        # Read from the root, so that what a terminal draws in windows of its
        # own inside this one is read too.
        x.XTranslateCoordinates(self.display, window, self.root, 0, 0, ctypes.byref(left),
                                ctypes.byref(top), ctypes.byref(child))
        self.left, self.top = left.value, top.value

    def rows(self):
        """The window's pixels, one bytes object per row."""
        image = self.x.XGetImage(self.display, self.root, self.left, self.top, self.width,
                                 self.height, ALL_PLANES, Z_PIXMAP)
        if not image:
            sys.exit("cursor_shape: cannot read the window")
        line = image.contents.bytes_per_line
        used = self.width * image.contents.bits_per_pixel // 8
        data = ctypes.string_at(image.contents.data, line * self.height)
        self.x.XDestroyImage(image)
        return [data[r * line:r * line + used] for r in range(self.height)]


def difference(before, after, pixel=4):
    """The box (width, height) of the pixels that differ, or None."""
    rows = [r for r in range(len(before)) if before[r] != after[r]]
    if not rows:
        return None
    left, right = None, None
    for r in rows:
        a, b = before[r], after[r]
        first = next(i for i in range(0, len(a), pixel) if a[i:i + pixel] != b[i:i + pixel])
        last = next(i for i in range(len(a) - pixel, -1, -pixel) if a[i:i + pixel] != b[i:i + pixel])
        left = first if left is None else min(left, first)
        right = last if right is None else max(right, last)
    return (right - left) // pixel + 1, rows[-1] - rows[0] + 1


def shape_of(width, height):
    """A tall thin box is a bar, a wide flat one an underline, one about a
    cell a block."""
    if height >= 3 * width:
        return "bar"
    if width >= 2 * height:
        return "underline"
    if height >= width:
        return "block"
    return "other"


def still_rows(screen):
    """The window's pixels once two readings in a row agree: a terminal that
    has just started may still be drawing."""
    rows = screen.rows()
    for _ in range(40):
        time.sleep(0.1)
        again = screen.rows()
        if again == rows:
            return rows
        rows = again
    sys.exit("cursor_shape: the window does not stand still")


def watch(screen, tty, shape_only):
    """The cursor's shape, "blinking" if it was gone at times, and its size
    in pixels; "hidden" if it never showed."""
    terminal = os.open(tty, os.O_WRONLY | os.O_NOCTTY)
    os.write(terminal, b"\x1b[?25l")
    time.sleep(SETTLE_SECONDS)
    hidden = still_rows(screen)
    os.write(terminal, b"\x1b[?25h")
    os.close(terminal)
    boxes = []
    deadline = time.monotonic() + SETTLE_SECONDS + WATCH_SECONDS
    while time.monotonic() < deadline:
        box = difference(hidden, screen.rows())
        if box and shape_only:
            return shape_of(*box)
        # The first sight of the cursor starts the watch: a terminal may take
        # a moment to draw it again.
        if box and not boxes:
            deadline = time.monotonic() + WATCH_SECONDS
        if box or boxes:
            boxes.append(box)
        if None in boxes and len(boxes) - boxes.count(None) >= 2:
            break
        time.sleep(0.03)
    seen = [box for box in boxes if box]
    if not seen:
        return "hidden"
    width, height = max(set(seen), key=seen.count)
    blink = "blinking" if None in boxes else "steady"
    return f"{shape_of(width, height)} {blink} {width}x{height}"


def main():
    shape_only = sys.argv[1] == "--shape"
    window, tty = int(sys.argv[-2], 0), sys.argv[-1]
    screen = Window(window)
    # A box of no cursor's shape is more than the cursor that changed: Konsole,
    # just started, draws its whole screen again once more.
    for _ in range(3):
        seen = watch(screen, tty, shape_only)
        if not seen.startswith("other"):
            break
    print(seen)


if __name__ == "__main__":
    main()
