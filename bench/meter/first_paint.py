#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times programs from their start to their first paint, as the X server sees it.

    first_paint.py RUNS [--floor-extra MS] OURS... --floor FLOOR...
                                                   paired rounds: prints the median milliseconds
                                                   of ours and of the floor (plus MS, the time of
                                                   work the floor window does not do) and the
                                                   median of the rounds' ratios
    first_paint.py --opens LIST PROGRAM...         one start under strace: the opens to LIST, the
                                                   moment of the first paint (seconds since the
                                                   epoch, as strace -ttt writes) to stdout

The first paint is the first damage that the X server reports on the screen (the DAMAGE
extension on the root window) after the program was started; nothing else draws on the private
server the benchmark runs. The program is ended after its first paint.
"""
import ctypes
import os
import select
import signal
import statistics
import subprocess
import sys
import time

X_DAMAGE_NOTIFY = 0
REPORT_RAW_RECTANGLES = 0


class Screen:
    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.damage = ctypes.CDLL("libXdamage.so.1")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        for name in ("XPending", "XConnectionNumber"):
            getattr(self.x11, name).argtypes = [ctypes.c_void_p]
        self.x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
        self.damage.XDamageCreate.restype = ctypes.c_ulong
        self.damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.dpy = self.x11.XOpenDisplay(None)
        if not self.dpy:
            raise SystemExit("first_paint.py: no X display")
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not self.damage.XDamageQueryExtension(self.dpy, ctypes.byref(event_base), ctypes.byref(error_base)):
            raise SystemExit("first_paint.py: the X server has no DAMAGE extension")
        self.notify = event_base.value + X_DAMAGE_NOTIFY
        self.damage.XDamageCreate(self.dpy, self.x11.XDefaultRootWindow(self.dpy), REPORT_RAW_RECTANGLES)
        self.x11.XSync(self.dpy, 0)
        self.fd = self.x11.XConnectionNumber(self.dpy)
        self.event = ctypes.create_string_buffer(192)

    def drain(self):
        self.x11.XSync(self.dpy, 0)
        while self.x11.XPending(self.dpy):
            self.x11.XNextEvent(self.dpy, self.event)

    def wait_damage(self, bound):
        end = time.monotonic() + bound
        while True:
            while self.x11.XPending(self.dpy):
                self.x11.XNextEvent(self.dpy, self.event)
                if int.from_bytes(self.event.raw[:4], sys.byteorder, signed=True) == self.notify:
                    return time.monotonic()
            left = end - time.monotonic()
            if left <= 0:
                raise SystemExit("first_paint.py: nothing was painted within %.0f s" % bound)
            select.select([self.fd], [], [], left)


def start_to_paint(screen, argv, moment=None):
    screen.drain()
    t0 = time.monotonic()
    # A group of its own, so that the end reaches a program under strace as well.
    p = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        painted = screen.wait_damage(30)
        if moment is not None:
            moment.append(time.time())
    finally:
        os.killpg(p.pid, signal.SIGTERM)
        try:
            p.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(p.pid, signal.SIGKILL)
            p.wait()
    # Let the screen settle (the window's unmapping) before the next start.
    time.sleep(0.2)
    return (painted - t0) * 1000


def main():
    screen = Screen()
    if sys.argv[1] == "--opens":
        moment = []
        start_to_paint(screen, ["strace", "-f", "-qq", "-ttt", "-e", "trace=open,openat", "-o", sys.argv[2]] +
                       sys.argv[3:], moment)
        print("%.6f" % moment[0])
        return 0
    runs = int(sys.argv[1])
    args = sys.argv[2:]
    extra = 0.0
    if args[0] == "--floor-extra":
        extra = float(args[1])
        args = args[2:]
    split = args.index("--floor")
    ours, floor = args[:split], args[split + 1:]
    t_ours, t_floor = [], []
    for _ in range(runs):
        t_ours.append(start_to_paint(screen, ours))
        t_floor.append(start_to_paint(screen, floor) + extra)
    ratios = [a / b for a, b in zip(t_ours, t_floor)]
    print("%.1f %.1f %.2f" % (statistics.median(t_ours), statistics.median(t_floor), statistics.median(ratios)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
