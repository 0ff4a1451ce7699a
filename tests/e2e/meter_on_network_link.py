#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The meter in AutoAktiv on a network interface ("COM2=net:IFNAME"), on a private X server.

A veth pair is created for the test; each time its first end goes up and down the meter books
one session, and `quentaro export` shows the bytes that end sent and received during it. Making
an interface needs CAP_NET_ADMIN: without it (or without ip, Xvfb, xdotool) the test is skipped
with exit status 77 and says why.
"""

import argparse
import os
import shutil
import socket
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import meter_and_simulator as e2e  # noqa: E402  (the desktop, the waits, the log reader)

ARGS = None
SKIP = 77
FRAMES = 50
FRAME_BYTES = 1000


def ip(*args, check=True):
    return subprocess.run(["ip", *args], capture_output=True, text=True, timeout=20, check=check)


class VethPair:
    """Two ends of a veth pair with names of our own, removed again on any way out."""

    def __init__(self):
        tag = "%05d" % (os.getpid() % 100000)
        self.a = "qta" + tag
        self.b = "qtb" + tag
        self.made = False

    def create(self):
        r = ip("link", "add", self.a, "type", "veth", "peer", "name", self.b, check=False)
        if r.returncode != 0:
            return r.stderr.strip() or "ip link add failed"
        self.made = True
        return None

    def up(self):
        ip("link", "set", self.b, "up")
        ip("link", "set", self.a, "up")

    def down(self):
        ip("link", "set", self.a, "down")

    def remove(self):
        if self.made:
            ip("link", "del", self.a, check=False)
            self.made = False


def send_frames(interface):
    """Raw Ethernet frames out of the interface, so that its counters move by a known amount."""
    with socket.socket(socket.AF_PACKET, socket.SOCK_RAW) as s:
        s.bind((interface, 0))
        frame = b"\xff" * 6 + b"\x02\x00\x00\x00\x00\x01" + b"\x88\xb5" + b"Q" * (FRAME_BYTES - 14)
        for _ in range(FRAMES):
            s.send(frame)


class MeterOnNetworkLink(unittest.TestCase):
    link = None

    def test_sessions_follow_the_interface(self):
        with e2e.Desktop("netlink") as desk:
            self.run_link(desk)

    def run_link(self, desk):
        link = self.link
        ini_path = os.path.join(desk.data_dir, "Quentaro.INI")
        shutil.copy(ARGS.script49, os.path.join(desk.data_dir, "QUENTARO.49"))
        e2e.write_ini(ini_path, {
            "Anzeige": {"iLand": "0", "AutoSaveInterval": "0"},
            "Tarife": {"StartMode": "1", "ComPort": "1"},
            "ComPorts": {"COM2": "net:" + link.a},
        })
        log_path = os.path.join(desk.data_dir, "QUENTARO.LOG")
        meter = desk.start("meter", [ARGS.meter])

        def meter_window():
            if meter.poll() is not None:
                raise e2e.Failure("the meter ended at start with status %s:\n%s" %
                                  (meter.returncode, desk.output("meter")))
            return desk.window(e2e.METER_TITLE)

        mw = e2e.wait_for(meter_window, e2e.START_BOUND, "the clock window", desk.shown_windows)
        suhr = desk.pixels(e2e.METER_SUHR, mw[1:3])
        e2e.wait_for(e2e.showing(desk, lambda p: p.count(suhr, e2e.GRAY) > 10), e2e.START_BOUND,
                     "the clock to show \"AUS\" in gray: the interface is down")

        reactions = []
        for session in (1, 2):
            went_up = time.monotonic()
            link.up()
            e2e.wait_for(lambda: e2e.file_size(log_path) == (session + 1) * e2e.LOG_RECORD,
                         e2e.REACTION_BOUND, "session %d in the log" % session, desk.shown_windows)
            reactions.append(time.monotonic() - went_up)
            e2e.wait_for(e2e.showing(desk, lambda p: p.count(suhr, e2e.RED) > 10),
                         e2e.REACTION_BOUND, "the clock to show \"AN\" in red")
            before = desk.screen.grab()
            send_frames(link.a)
            # The clock's next tick repaints its time: that tick has read the counters while the
            # session runs, and the session is a second old.
            e2e.wait_for(lambda: desk.screen.grab().differs(before), e2e.REACTION_BOUND,
                         "a tick of the clock after the frames")
            went_down = time.monotonic()
            link.down()
            e2e.wait_for(e2e.showing(desk, lambda p: p.count(suhr, e2e.RED) == 0 and
                                     p.count(suhr, e2e.GRAY) > 10),
                         e2e.REACTION_BOUND, "the clock to show \"AUS\" again", desk.shown_windows)
            reactions.append(time.monotonic() - went_down)

        env = dict(desk.env)

        def exported():
            """The export's lines once both sessions carry their bytes (the end writes them)."""
            out = subprocess.run([ARGS.companion, "export", "--dir", desk.data_dir], env=env,
                                 capture_output=True, text=True, timeout=60)
            self.assertEqual(out.returncode, 0, out.stderr)
            lines = out.stdout.strip().splitlines()
            rows = [row.split(",") for row in lines[1:]]
            done = len(rows) == 2 and all(int(r[-1]) >= FRAMES * FRAME_BYTES for r in rows)
            return lines if done else None

        lines = e2e.wait_for(exported, e2e.END_BOUND, "both sessions with their bytes in the export")
        next_record, records = e2e.read_log(log_path)
        self.assertEqual(next_record, 4, "one session per up and down")
        self.assertEqual(len(records), 2)
        self.assertEqual(lines[0], "start,end,seconds,online,telephone,tag,received_bytes,sent_bytes")
        self.assertEqual(len(lines), 3, lines)
        for row in lines[1:]:
            fields = row.split(",")
            received, sent = int(fields[-2]), int(fields[-1])
            self.assertGreaterEqual(sent, FRAMES * FRAME_BYTES, row)
            self.assertGreaterEqual(received, 0, row)
            self.assertGreaterEqual(int(fields[2]), 1, row)
        self.assertIsNone(meter.poll(), "the meter runs on")
        print("netlink: the clock followed the interface within %.2f s at most; %s" %
              (max(reactions), " | ".join(lines[1:])))


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--meter", required=True)
    parser.add_argument("--companion", required=True)
    parser.add_argument("--ravemo", required=True)
    parser.add_argument("--script49", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--locale", default="C", help="LANG and LC_ALL of the programs")
    ARGS = parser.parse_args()
    e2e.ARGS = ARGS
    missing = [tool for tool in ("Xvfb", "xdotool", "ip") if shutil.which(tool) is None]
    if missing:
        print("skipped: %s not installed" % ", ".join(missing))
        return SKIP
    link = VethPair()
    why = link.create()
    if why is not None:
        print("skipped: no veth pair can be made here (needs CAP_NET_ADMIN): %s" % why)
        return SKIP
    try:
        MeterOnNetworkLink.link = link
        suite = unittest.TestSuite([MeterOnNetworkLink("test_sessions_follow_the_interface")])
        return 0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1
    finally:
        link.remove()


if __name__ == "__main__":
    sys.exit(main())
