#!/usr/bin/python3
"""Reads a desktop entry with GLib, as a desktop's launcher does, and starts it.

Usage: launch_entry.py ENTRY PROGRAM

Prints three paths, each ended by a NUL: the program the entry's Exec names, unquoted; its
Path; and the folder the started process runs in once it has become PROGRAM (the launcher execs
the game). The process is ended at once.
"""
import os
import signal
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402


def started_process(app):
    pids = []
    app.launch_uris_as_manager([], None, GLib.SpawnFlags.DO_NOT_REAP_CHILD, None, None,
                               lambda _app, pid, _data: pids.append(pid), None)
    if len(pids) != 1:
        sys.exit(f"launching started {len(pids)} processes")
    return pids[0]


def wait_until_running(pid, program):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        try:
            if os.readlink(f"/proc/{pid}/exe") == program:
                return os.readlink(f"/proc/{pid}/cwd")
        except FileNotFoundError:
            pass
        if os.waitpid(pid, os.WNOHANG) != (0, 0):
            sys.exit(f"the started process ended before it ran {program}")
        time.sleep(0.05)
    sys.exit(f"the started process never ran {program}")


def main(entry, program):
    app = Gio.DesktopAppInfo.new_from_filename(entry)
    if app is None:
        sys.exit(f"GLib cannot read {entry}")
    ok, argv = GLib.shell_parse_argv(app.get_commandline())
    print(argv[0], end="\0")
    print(app.get_string("Path") or "", end="\0", flush=True)
    pid = started_process(app)
    try:
        print(wait_until_running(pid, program), end="\0")
    finally:
        try:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass  # it had ended already


if __name__ == "__main__":
    main(*sys.argv[1:])
