"""What Orca said, read from its debug log (its SPEECH OUTPUT lines): for the screen reader
checks of the desktop and of the page."""

import datetime
import os
import re
import time

from a11y_window import fail, key

SPEECH = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*\{")


def act(*keys):
    """Sends the keys; speech is timed from just before the last one, the moment returned."""
    for name in keys[:-1]:
        key(name)
    moment = datetime.datetime.now()
    key(keys[-1])
    return moment


class OrcaSpeech:
    """Orca's debug log at `path`; `who` names the check in what it prints."""

    def __init__(self, path, who):
        self.path, self.who = path, who

    def spoken_since(self, moment):
        """(time, text) of every utterance Orca logged after `moment` (a datetime of today)."""
        heard = []
        with open(self.path, errors="replace") as log:
            for line in log:
                match = SPEECH.match(line)
                if not match:
                    continue
                when = datetime.datetime.combine(
                    datetime.date.today(), datetime.time.fromisoformat(match.group(1)))
                if when >= moment:
                    heard.append((when, match.group(2)))
        return heard

    def hear(self, what, since, test, timeout=30, timed=True):
        """Waits until Orca says something that passes `test` after `since`; returns its text.
        Prints the delay from `since` (the moment the key went out) to Orca's speech."""
        until = time.monotonic() + timeout
        while time.monotonic() < until:
            for when, text in self.spoken_since(since):
                if test(text):
                    delay = f" {(when - since).total_seconds() * 1000:.0f} ms after the key" if timed else ""
                    print(f"{self.who}: heard {what}{delay}: '{text}'")
                    return text
            time.sleep(0.05)
        heard = [text for _, text in self.spoken_since(since)]
        fail(f"Orca did not say {what} within {timeout} s; it said: {heard}")

    def watch(self):
        return OrcaLog(self.path)


class OrcaLog:
    """Orca's debug log, where Orca writes a line for each event it takes, as it takes it. Orca
    takes events slower than a program sends them; keys that outrun it drown it in a backlog
    that it works through for minutes, so a move waits until Orca has caught up: its log has
    stood still for half a second. (Counting the events it queues and takes does not do: an
    event whose object went away leaves the queue without a line.)"""

    STILL = 0.5

    def __init__(self, path):
        self.path = path
        self.size, self.since = -1, time.monotonic()

    def still(self):
        size = os.path.getsize(self.path)
        if size != self.size:
            self.size, self.since = size, time.monotonic()
        return time.monotonic() - self.since >= self.STILL
