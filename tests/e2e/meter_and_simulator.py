#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Quentaro95 and Ravemo32 together on a private X server, driven with xdotool.

  toggle  the meter in AutoAktiv watches a pseudo-terminal; Ravemo32 takes and frees it on
          "COM Toggle"; the meter times one session by itself and books it
  job     the meter launches "Ravemo32 2" as its job with "Simultan-Ende" checked; closing
          Ravemo32 ends the meter, which saves its settings

Every wait polls a condition and has a bound; every process started here is ended on any way
out. The screen is read from the X server's framebuffer file, so no screenshot tool is needed.
Exit status 77 means the X tools are missing (the test is skipped).
"""

import argparse
import collections
import configparser
import ctypes
import ctypes.util
import decimal
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

ARGS = None

RAVEMO_TITLE = "Offline-Reader Simulation 32bit"
METER_TITLE = "ZET-Uhr"

# Both programs lay out their controls in twips; the places used here, (left, top, width, height).
RAVEMO_CLIENT = (4935, 2025)  # the area below the menu bar
RAVEMO_COMSTAT = (2940, 315, 1800, 540)
RAVEMO_TOGGLE = (2880, 1200, 1695, 495)
METER_SUHR = (50, 700, 750, 330)

# The red of "AN" and the gray of "AUS": small text too faint on the window's gray is painted in a
# darker shade of its colour.
RED = (151, 0, 0)
GRAY = (76, 76, 76)
BLACK = (0, 0, 0)

LOG_RECORD = 35

# Bounds of the waits. The sanitizer build starts a Qt program in several seconds on a busy
# machine, so the bounds for start and end are wide; the session's own reaction is bounded
# tighter, since that is what is tested.
START_BOUND = 40.0
REACTION_BOUND = 6.0
# Ravemo32 freezes for up to 5 s every 5 s while it holds the port; a click waits out the freeze.
RELEASE_BOUND = 6.0 + 2 * 5.0
END_BOUND = 30.0


class Failure(AssertionError):
    pass


def wait_for(condition, bound, what, diagnose=None):
    """Polls condition every 50 ms; its first true value, or Failure after bound seconds."""
    end = time.monotonic() + bound
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= end:
            extra = diagnose() if diagnose else ""
            raise Failure("timed out after %.0f s waiting for %s%s" % (bound, what, extra))
        time.sleep(0.05)


def showing(desk, predicate):
    """A condition for wait_for: the screen's picture once predicate holds for it."""
    def condition():
        picture = desk.screen.grab()
        return picture if predicate(picture) else None
    return condition


def die_with_parent():
    """Runs in each child before exec: a test runner that kills us takes the children along."""
    libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


# ---- the screen ---------------------------------------------------------------------------


class Screen:
    """The framebuffer that Xvfb keeps as an XWD file (its -fbdir option), read on demand."""

    def __init__(self, path):
        self.path = path

    def grab(self):
        with open(self.path, "rb") as f:
            data = f.read()
        h = struct.unpack(">25I", data[:100])
        header_size, width, height = h[0], h[4], h[5]
        byte_order, bits_per_pixel, bytes_per_line = h[7], h[11], h[12]
        masks, ncolors = h[14:17], h[19]
        if bits_per_pixel != 32:
            raise Failure("framebuffer with %d bits per pixel" % bits_per_pixel)
        offset = header_size + 12 * ncolors
        return Picture(width, height, bytes_per_line, "<I" if byte_order == 0 else ">I", masks,
                       data[offset:offset + bytes_per_line * height])


class Picture:
    def __init__(self, width, height, bytes_per_line, fmt, masks, pixels):
        self.width, self.height = width, height
        self._bpl, self._fmt, self._pixels = bytes_per_line, fmt, pixels
        self._shifts = [(m, (m & -m).bit_length() - 1) for m in masks]

    def rgb(self, x, y):
        p = struct.unpack_from(self._fmt, self._pixels, y * self._bpl + 4 * x)[0]
        return tuple((p & m) >> s for m, s in self._shifts)

    def differs(self, other):
        return self._pixels != other._pixels

    def count(self, rect, colour):
        x0, y0, w, h = rect
        return sum(1 for y in range(max(y0, 0), min(y0 + h, self.height))
                   for x in range(max(x0, 0), min(x0 + w, self.width)) if self.rgb(x, y) == colour)

    def save_png(self, path):
        rows = []
        standard = self._fmt == "<I" and [m for m, _ in self._shifts] == [0xFF0000, 0xFF00, 0xFF]
        for y in range(self.height):
            row = bytearray(1 + 3 * self.width)
            if standard:  # blue, green, red, pad in memory: sliced, not a pixel at a time
                line = self._pixels[y * self._bpl:y * self._bpl + 4 * self.width]
                row[1::3], row[2::3], row[3::3] = line[2::4], line[1::4], line[0::4]
            else:
                for x in range(self.width):
                    row[1 + 3 * x:4 + 3 * x] = bytes(self.rgb(x, y))
            rows.append(bytes(row))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" +
                    chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0,
                                               0)) +
                    chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))


# ---- the desktop: X server, programs, windows ---------------------------------------------


class Desktop:
    """A private Xvfb, a private home and data folder, and every process started on them."""

    def __init__(self, name):
        self.name = name
        self.tmp = tempfile.mkdtemp(prefix="quentaro-e2e-%s-" % name)
        self.out = os.path.join(ARGS.out, name)
        shutil.rmtree(self.out, ignore_errors=True)
        os.makedirs(self.out)
        self.processes = []  # (label, Popen, output file)
        self.foreign_pids = []  # processes our programs started (the meter's job)
        self.xvfb = None
        self.env = None
        self.screen = None
        self.scale = 96 / 1440  # pixels per twip until Ravemo32's window tells

    def __enter__(self):
        try:
            self._start_x()
            self._make_environment()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, kind, value, tb):
        if kind is not None:
            self._keep_evidence()
        self.close()
        return False

    def _start_x(self):
        fbdir = os.path.join(self.tmp, "fb")
        os.mkdir(fbdir)
        read_end, write_end = os.pipe()
        with open(os.path.join(self.out, "xvfb.txt"), "wb") as log:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "800x600x24", "-nolisten",
                 "tcp", "-fbdir", fbdir, "-noreset"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                stderr=log, preexec_fn=die_with_parent)
        os.close(write_end)
        text = b""
        end = time.monotonic() + START_BOUND
        while not text.endswith(b"\n"):
            left = end - time.monotonic()
            if left <= 0 or not select.select([read_end], [], [], left)[0]:
                raise Failure("Xvfb did not report its display")
            piece = os.read(read_end, 16)
            if not piece:
                raise Failure("Xvfb ended at start (see %s/xvfb.txt)" % self.out)
            text += piece
        os.close(read_end)
        self.display = ":" + text.decode().strip()
        self.screen = Screen(os.path.join(fbdir, "Xvfb_screen0"))

    def _make_environment(self):
        def folder(name):
            path = os.path.join(self.tmp, name)
            os.makedirs(path, mode=0o700, exist_ok=True)
            return path

        env = {k: v for k, v in os.environ.items()
               if k in ("PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")}
        env.update({
            "DISPLAY": self.display,
            "QT_QPA_PLATFORM": "xcb",
            "LANG": ARGS.locale,
            "LC_ALL": ARGS.locale,
            "HOME": folder("home"),
            "XDG_DATA_HOME": folder("data"),
            "XDG_CONFIG_HOME": folder("config"),
            "XDG_CACHE_HOME": folder("cache"),
            "XDG_STATE_HOME": folder("state"),
            "XDG_RUNTIME_DIR": folder("runtime"),
            "RAVEMO_LOCK_DIR": folder("lock"),
            "NO_AT_BRIDGE": "1",
            # Each run starts the meter on an empty data folder: without this the first-start
            # assistant would wait for an answer.
            "QUENTARO_OHNE_ASSISTENT": "1",
        })
        env["PATH"] = os.path.dirname(ARGS.ravemo) + os.pathsep + env.get("PATH", "/usr/bin:/bin")
        self.env = env
        self.data_dir = folder("data/Quentaro")
        self.lock_dir = env["RAVEMO_LOCK_DIR"]

    def start(self, label, argv):
        out_path = os.path.join(self.out, label + ".txt")
        with open(out_path, "wb") as out:
            p = subprocess.Popen(argv, env=self.env, cwd=self.tmp, stdin=subprocess.DEVNULL,
                                 stdout=out, stderr=subprocess.STDOUT, preexec_fn=die_with_parent)
        self.processes.append((label, p, out_path))
        return p

    def output(self, label):
        for name, _, path in self.processes:
            if name == label:
                with open(path, "rb") as f:
                    return f.read().decode(errors="replace")
        return ""

    def xdotool(self, *args, check=True):
        r = subprocess.run(["xdotool", *args], env=self.env, stdin=subprocess.DEVNULL,
                           capture_output=True, text=True, timeout=20)
        if check and r.returncode != 0:
            raise Failure("xdotool %s: %s" % (" ".join(args), r.stderr.strip()))
        return r.stdout

    def windows(self, *search):
        """Visible windows that xdotool search finds, as (id, x, y, width, height, title)."""
        found = []
        for wid in self.xdotool("search", "--onlyvisible", *search, check=False).split():
            geometry = self.xdotool("getwindowgeometry", "--shell", wid, check=False)
            title = self.xdotool("getwindowname", wid, check=False).strip()
            values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
            try:
                found.append((wid, int(values["X"]), int(values["Y"]), int(values["WIDTH"]),
                              int(values["HEIGHT"]), title))
            except (KeyError, ValueError):
                continue  # the window went away between the search and the question
        return found

    def window(self, title):
        hits = self.windows("--name", "^%s$" % title)
        return hits[0] if len(hits) == 1 else None

    def shown_windows(self):
        return "; visible windows: %s" % ([w[5] for w in self.windows("--name", "")] or "none")

    def pixels(self, rect_twips, origin):
        left, top, width, height = rect_twips
        s = self.scale
        return (origin[0] + round(left * s), origin[1] + round(top * s), round(width * s),
                round(height * s))

    def click(self, x, y):
        # No --sync: it waits for the pointer to move, forever when it is there already. The X
        # server handles the move and the click in order anyway.
        self.xdotool("mousemove", str(x), str(y), "click", "1")

    def _keep_evidence(self):
        try:
            self.screen.grab().save_png(os.path.join(self.out, "failure.png"))
        except Exception:  # evidence is best effort; the failure itself is reported anyway
            pass
        for name in os.listdir(self.data_dir) if self.env else []:
            shutil.copy(os.path.join(self.data_dir, name), self.out)
        for label, p, path in self.processes:
            with open(path, "rb") as f:
                text = f.read().decode(errors="replace")[-3000:]
            sys.stderr.write("---- %s (exit %s) ----\n%s\n" % (label, p.poll(), text))

    def close(self):
        for pid, exe in self.foreign_pids:
            if is_running(pid, exe):
                os.kill(pid, signal.SIGTERM)
        for _, p, _ in reversed(self.processes):
            stop(p)
        for pid, exe in self.foreign_pids:
            if wait_until(lambda: not is_running(pid, exe), 5) is None:
                os.kill(pid, signal.SIGKILL)
        if self.xvfb is not None:
            stop(self.xvfb)
        shutil.rmtree(self.tmp, ignore_errors=True)


def wait_until(condition, bound):
    end = time.monotonic() + bound
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.05)
    return None


def stop(p):
    if p.poll() is None:
        p.terminate()
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait(5)


def is_running(pid, exe):
    """Whether pid is still the program exe (and not a zombie, nor a new process under that id)."""
    try:
        if os.path.realpath("/proc/%d/exe" % pid) != os.path.realpath(exe):
            return False
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (OSError, IndexError):
        return False


# ---- the meter's files ---------------------------------------------------------------------


def write_ini(path, sections):
    with open(path, "w", encoding="cp1252", newline="\r\n") as f:
        for section, keys in sections.items():
            f.write("[%s]\n" % section)
            for key, value in keys.items():
                f.write("%s=%s\n" % (key, value))


def copy_script(desk):
    """The tariff script for Germany, and its copy for the American country code 1, the country
    of the regional settings under en_US."""
    shutil.copy(ARGS.script49, os.path.join(desk.data_dir, "QUENTARO.49"))
    with open(ARGS.script49, "rb") as f:
        script = f.read()
    with open(os.path.join(desk.data_dir, "QUENTARO.01"), "wb") as f:
        f.write(script.replace(b"iLand=49\r\n", b"iLand=1\r\n", 1))


def read_ini(path):
    ini = configparser.ConfigParser(interpolation=None, strict=False)
    ini.optionxform = str.lower
    with open(path, encoding="cp1252") as f:
        ini.read_file(f)
    return ini


def number(text):
    """A number text of the settings file (a sign or blank, digits, "." as the point)."""
    return decimal.Decimal(text.strip())


def read_log(path):
    """The header's NextRecord and the session records (start, end, tel, zet, tag) of the log."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < LOG_RECORD:
        return None, []
    next_record = struct.unpack_from("<q", data, 24)[0] // 10000
    records = []
    for n in range(1, len(data) // LOG_RECORD):
        start, end, tel, zet = struct.unpack_from("<ddqq", data, n * LOG_RECORD)
        tag = data[n * LOG_RECORD + 32:n * LOG_RECORD + 35]
        records.append((start, end, decimal.Decimal(tel) / 10000, decimal.Decimal(zet) / 10000,
                        tag))
    return next_record, records


class PortProbes:
    """Counts the opens of a device through inotify: each poll of the meter opens its port."""

    IN_OPEN = 0x20

    def __init__(self, device):
        self._libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
        self._fd = self._libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self._fd < 0 or self._libc.inotify_add_watch(self._fd, device.encode(), self.IN_OPEN) < 0:
            raise Failure("cannot watch %s: %s" % (device, os.strerror(ctypes.get_errno())))

    def wait(self, count, bound, what):
        """Returns once the device has been opened count times from its creation on."""
        end = time.monotonic() + bound
        seen = 0
        while seen < count:
            left = end - time.monotonic()
            if left <= 0 or not select.select([self._fd], [], [], left)[0]:
                raise Failure("timed out after %.0f s waiting for %s" % (bound, what))
            data = os.read(self._fd, 4096)
            at = 0
            while at + 16 <= len(data):
                _, mask, _, length = struct.unpack_from("iIII", data, at)
                seen += 1 if mask & self.IN_OPEN else 0
                at += 16 + length

    def close(self):
        os.close(self._fd)


def file_size(path):
    try:
        return os.path.getsize(path)
    except OSError:
        return -1


# ---- the tests -----------------------------------------------------------------------------


# Ravemo32's window on the screen: its X id, place and size, the client area's pixel origin, the
# height of its menu bar.
RavemoWindow = collections.namedtuple("RavemoWindow", "id x y width height origin menu_height")


class MeterAndSimulator(unittest.TestCase):
    def start_meter(self, desk, args=()):
        meter = desk.start("meter", [ARGS.meter, *args])

        def meter_window():
            if meter.poll() is not None:
                raise Failure("the meter ended at start with status %s:\n%s" %
                              (meter.returncode, desk.output("meter")))
            return desk.window(METER_TITLE)

        return meter, meter_window

    def wait_for_ravemo(self, desk):
        """Ravemo32's window once it has painted its state; its width gives the pixels per twip."""
        wid, x, y, width, height, _ = wait_for(lambda: desk.window(RAVEMO_TITLE), START_BOUND,
                                               "the window of Ravemo32", desk.shown_windows)
        desk.scale = width / RAVEMO_CLIENT[0]
        client_height = round(RAVEMO_CLIENT[1] * desk.scale)
        w = RavemoWindow(wid, x, y, width, height, (x, y + height - client_height),
                         height - client_height)
        comstat = desk.pixels(RAVEMO_COMSTAT, w.origin)
        # Black text on the window's background; an unpainted window shows the black root.
        area = comstat[2] * comstat[3]
        wait_for(showing(desk, lambda p: 20 < p.count(comstat, BLACK) < area // 4), START_BOUND,
                 "Ravemo32 to paint \"AUS\" in black")
        return w

    def click_toggle(self, desk, w):
        x, y, width, height = desk.pixels(RAVEMO_TOGGLE, w.origin)
        desk.click(x + width // 2, y + height // 2)

    def close_ravemo_by_menu(self, desk, w, pid):
        """Datei, then Beenden, as a user does it."""
        desk.click(w.x + round(300 * desk.scale), w.y + w.menu_height // 2)
        popup = wait_for(lambda: [p for p in desk.windows("--pid", str(pid)) if p[0] != w.id],
                         START_BOUND, "the menu Datei of Ravemo32")[0]
        _, px, py, pw, ph, _ = popup
        desk.click(px + pw // 2, py + ph // 2)

    def test_toggle(self):
        """AutoAktiv on a pseudo-terminal: Ravemo32 takes it, the meter times, Ravemo32 frees it."""
        master, slave = os.openpty()
        device = os.ttyname(slave)
        os.close(slave)  # only Ravemo32 and the meter's probe open the device from now on
        try:
            with Desktop("toggle") as desk:
                self.run_toggle(desk, device)
        finally:
            os.close(master)

    def run_toggle(self, desk, device):
        copy_script(desk)
        ini_path = os.path.join(desk.data_dir, "Quentaro.INI")
        write_ini(ini_path, {
            "Anzeige": {"iLand": "0", "AutoSaveInterval": "0"},
            "Tarife": {"StartMode": "1", "ComPort": "1"},
            "ComPorts": {"COM2": device},
        })
        log_path = os.path.join(desk.data_dir, "QUENTARO.LOG")

        meter, meter_window = self.start_meter(desk)
        mw = wait_for(meter_window, START_BOUND, "the clock window", desk.shown_windows)
        self.assertEqual(file_size(log_path), LOG_RECORD, "a new log holds its header only")
        self.assertEqual([], [w[5] for w in desk.windows("--name", "^Quentaro")],
                         "the start-up showed a message")

        ravemo = desk.start("ravemo", [ARGS.ravemo, device])
        rw = self.wait_for_ravemo(desk)
        suhr = desk.pixels(METER_SUHR, mw[1:3])
        wait_for(showing(desk, lambda p: p.count(suhr, GRAY) > 10), START_BOUND,
                 "the clock to show \"AUS\" in gray (not \"passiv\")")
        lock_file = os.path.join(desk.lock_dir, "LCK.." + os.path.basename(device))

        # On: the port is taken, the next poll starts the session and writes its record at once.
        on_clicked = time.monotonic()
        self.click_toggle(desk, rw)
        wait_for(lambda: file_size(log_path) == 2 * LOG_RECORD, REACTION_BOUND,
                 "the session's record in the log", desk.shown_windows)
        logged = time.monotonic()
        shot = wait_for(showing(desk, lambda p: p.count(suhr, RED) > 10), REACTION_BOUND,
                        "the clock to show \"AN\" in red")
        shown = time.monotonic()
        shot.save_png(os.path.join(desk.out, "an.png"))
        with open(lock_file) as f:
            self.assertEqual(int(f.read()), ravemo.pid, "Ravemo32's lock file names it")

        # Every tick of the running session saves it: the record's end moves on.
        _, [(_, first_end, *_)] = read_log(log_path)
        wait_for(lambda: read_log(log_path)[1][0][1] > first_end, REACTION_BOUND,
                 "the running session's record to be saved again")

        # Off: the port is free again, the next poll stops and books the session.
        off_clicked = time.monotonic()
        self.click_toggle(desk, rw)
        wait_for(showing(desk, lambda p: p.count(suhr, RED) == 0 and p.count(suhr, GRAY) > 10),
                 RELEASE_BOUND, "the clock to show \"AUS\" in gray", desk.shown_windows)
        stopped = time.monotonic()
        self.assertFalse(os.path.exists(lock_file), "Ravemo32 removed its lock file")

        probes = PortProbes(device)
        next_record, records = read_log(log_path)
        # The poll after the next has begun once the next one is handled: over a whole poll
        # nothing is written, the session has really stopped.
        try:
            probes.wait(2, REACTION_BOUND, "two more polls of the port")
        finally:
            probes.close()
        self.assertEqual((next_record, records), read_log(log_path))
        self.assertEqual(next_record, 3, "the header counts one session")
        self.assertEqual(len(records), 1, "exactly one record")
        start, end, tel, zet, tag = records[0]
        self.assertEqual(tag, b"   ", "the default settings file writes a blank tag")
        # The session lies between the two clicks and the two reactions (a second of slack for
        # the clock's resolution).
        seconds = (end - start) * 86400
        self.assertGreaterEqual(seconds, off_clicked - logged - 1.5)
        self.assertLessEqual(seconds, stopped - on_clicked + 1.5)

        ini = read_ini(ini_path)
        account = ini["KontoStand"]
        for key in ("Quentaro", "TelKonto", "OnlineZeit", "Budget", "LastVisit"):
            self.assertIn(key.lower(), account, "[KontoStand] " + key)
        # The account is the booked session: its costs and its time, as the record has them.
        self.assertEqual(number(account["telkonto"]), tel)
        self.assertEqual(number(account["quentaro"]), zet)
        self.assertAlmostEqual(float(number(account["onlinezeit"])) * 86400, seconds, delta=0.01)

        self.close_ravemo_by_menu(desk, rw, ravemo.pid)
        self.assertEqual(wait_for(lambda: ravemo.poll() is not None, END_BOUND, "Ravemo32 to end")
                         and ravemo.returncode, 0)
        self.assertIsNone(meter.poll(), "the meter runs on")
        print("toggle: record %.2f s and red %.2f s after the first click, gray %.2f s after the "
              "second; session %.1f s" %
              (logged - on_clicked, shown - on_clicked, stopped - off_clicked, seconds))

    def test_job(self):
        """"Ravemo32 2" as the meter's job with Simultan-Ende: its end ends the meter."""
        master, slave = os.openpty()
        device = os.ttyname(slave)
        os.close(slave)
        try:
            with Desktop("job") as desk:
                self.run_job(desk, device)
        finally:
            os.close(master)

    def run_job(self, desk, device):
        copy_script(desk)
        ini_path = os.path.join(desk.data_dir, "Quentaro.INI")
        # No iLand and no [Tarife]: what the program end writes is seen to be written. The watched
        # port is the pseudo-terminal, so that no real serial port is opened.
        write_ini(ini_path, {"Anzeige": {"SyncroEnd": "-1"}, "ComPorts": {"COM2": device}})

        # No "/" may stand in the job command (every "/" starts a switch): Ravemo32 is found on
        # the PATH.
        meter, meter_window = self.start_meter(desk, ["Ravemo32 2"])
        rw = self.wait_for_ravemo(desk)
        ravemo_pid = int(desk.xdotool("getwindowpid", rw.id).strip())
        desk.foreign_pids.append((ravemo_pid, ARGS.ravemo))
        self.assertTrue(is_running(ravemo_pid, ARGS.ravemo), "the job is our Ravemo32")
        with open("/proc/%d/cmdline" % ravemo_pid, "rb") as f:
            self.assertEqual(f.read(), b"Ravemo32\x002\x00", "the job command split into words")
        wait_for(meter_window, START_BOUND, "the clock window", desk.shown_windows)
        self.assertIsNone(meter.poll(), "the meter waits for its job")

        closed = time.monotonic()
        self.close_ravemo_by_menu(desk, rw, ravemo_pid)
        wait_for(lambda: meter.poll() is not None, END_BOUND, "the meter to end with its job",
                 desk.shown_windows)
        ended = time.monotonic() - closed
        self.assertEqual(meter.returncode, 0, desk.output("meter"))
        self.assertFalse(is_running(ravemo_pid, ARGS.ravemo))

        ini = read_ini(ini_path)
        self.assertEqual(ini["Anzeige"]["iland"], "0")
        self.assertEqual(ini["Anzeige"]["syncroend"], "-1", "the check mark is kept")
        for key in ("ZetTarif", "ZetStunde", "ZetFrei", "TelTarif", "KostenTakt", "TarifZone",
                    "StartMode", "ComPort", "TelDelay", "ZetDelay"):
            self.assertIn(key.lower(), ini["Tarife"], "[Tarife] " + key)
        self.assertEqual(number(ini["Tarife"]["comport"]), 1)
        for key in ("Quentaro", "TelKonto", "OnlineZeit", "Budget", "LastVisit"):
            self.assertIn(key.lower(), ini["KontoStand"], "[KontoStand] " + key)
        print("job: the meter ended %.2f s after Beenden" % ended)


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--meter", required=True)
    parser.add_argument("--ravemo", required=True)
    parser.add_argument("--script49", required=True, help="a tariff script QUENTARO.49")
    parser.add_argument("--out", required=True, help="folder for screenshots and evidence")
    parser.add_argument("--locale", default="C.UTF-8", help="LANG and LC_ALL of the programs")
    parser.add_argument("case", nargs="*", choices=["toggle", "job"])
    ARGS = parser.parse_args()
    missing = [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]
    if missing:
        print("skipped: %s not installed" % ", ".join(missing))
        return 77
    beside = [n for n in os.listdir(os.path.dirname(ARGS.meter)) if n.lower() == "quentaro.ini"]
    if beside:
        print("a %s beside the meter would make it use that folder" % beside[0])
        return 1
    # A runner's SIGTERM ends the run through the clean-up of every Desktop (unittest lets an
    # interrupt through, where it would record a SystemExit as an error and go on).
    def interrupt(*_):
        raise KeyboardInterrupt
    signal.signal(signal.SIGTERM, interrupt)
    suite = unittest.TestSuite(MeterAndSimulator("test_" + c)
                               for c in ARGS.case or ["toggle", "job"])
    return 0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
