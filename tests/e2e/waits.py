"""Bounded waits: poll a condition until it holds or a deadline passes."""
import time


class TimedOut(Exception):
    pass


def until(what, condition, timeout, interval=0.05):
    """Returns the first true value of condition(); raises TimedOut naming `what` after
    `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimedOut("%s: not within %.0f s" % (what, timeout))
        time.sleep(interval)
