#!/usr/bin/env python3
"""A total station on the far end of a serial line, for the link's tests.

  instrsim.py PORT play FILE [--split N] [--pause-ms MS] [--pause-after K]
      sends FILE's bytes in pieces of 1, 2, ..., N, 1, 2, ... bytes so that
      reads split everywhere (whole without --split), and after K bytes waits MS milliseconds
      once (a pause in the job); then writes "done" to stdout and waits
      until its standard input closes or it is terminated.
  instrsim.py PORT record OUT [--ack] [--expect COUNT] [--idle-ms MS]
      writes every byte that arrives to OUT (flushed at once), answering each
      line feed with ACK (0x06) when --ack is given, as an instrument that
      accepts an upload; ends when COUNT bytes arrived, when nothing came for
      MS milliseconds after the first byte (default 3000), or on SIGTERM.

The port is opened raw (termios), without control terminal; "ready" is
written to stdout once it is open (bytes sent before would be lost).
"""
import argparse
import os
import select
import signal
import sys
import termios
import time
import tty


def open_port(path):
    fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd)
    attrs = termios.tcgetattr(fd)
    attrs[3] &= ~termios.ECHO
    termios.tcsetattr(fd, termios.TCSANOW, attrs)
    return fd


def play(fd, data, split, pause_ms, pause_after):
    pos = 0
    size = 1 if split > 0 else max(1, len(data))
    paused = False
    while pos < len(data):
        piece = data[pos:pos + size]
        written = os.write(fd, piece)
        pos += written
        if split > 0:
            size = size + 1 if size < split else 1
        if not paused and pause_after >= 0 and pos >= pause_after:
            paused = True
            time.sleep(pause_ms / 1000.0)
        elif split > 1:
            time.sleep(0.001)
    termios.tcdrain(fd)
    print("done", flush=True)
    # Keep the line open until the test is finished with it.
    try:
        sys.stdin.read()
    except Exception:
        pass


def record(fd, out, ack, expect, idle_ms):
    got = 0
    last = None
    stop = [False]
    signal.signal(signal.SIGTERM, lambda *_: stop.__setitem__(0, True))
    with open(out, "wb", buffering=0) as f:
        while not stop[0]:
            ready, _, _ = select.select([fd], [], [], 0.05)
            if ready:
                try:
                    chunk = os.read(fd, 65536)
                except OSError:
                    # The program closed its end; the pair stays.
                    time.sleep(0.01)
                    continue
                if chunk:
                    f.write(chunk)
                    got += len(chunk)
                    last = time.monotonic()
                    if ack:
                        for b in chunk:
                            if b == 10:
                                os.write(fd, b"\x06")
            if expect >= 0 and got >= expect:
                break
            if last is not None and (time.monotonic() - last) * 1000 > idle_ms:
                break
    print("recorded %d" % got, flush=True)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("port")
    sub = p.add_subparsers(dest="mode", required=True)
    pl = sub.add_parser("play")
    pl.add_argument("file")
    pl.add_argument("--split", type=int, default=0)
    pl.add_argument("--pause-ms", type=int, default=0)
    pl.add_argument("--pause-after", type=int, default=-1)
    rc = sub.add_parser("record")
    rc.add_argument("out")
    rc.add_argument("--ack", action="store_true")
    rc.add_argument("--expect", type=int, default=-1)
    rc.add_argument("--idle-ms", type=int, default=3000)
    a = p.parse_args()
    fd = open_port(a.port)
    print("ready", flush=True)
    if a.mode == "play":
        with open(a.file, "rb") as f:
            data = f.read()
        play(fd, data, a.split, a.pause_ms, a.pause_after)
    else:
        record(fd, a.out, a.ack, a.expect, a.idle_ms)
    os.close(fd)


if __name__ == "__main__":
    main()
