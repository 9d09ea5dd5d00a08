"""The processes one test run starts, and their teardown: only these, newest first, whether
the run passed, failed or was interrupted."""
import signal
import subprocess


class Processes:
    def __init__(self):
        self.started = []  # (name, Popen)
        self.teardowns = []  # extra steps, such as ending a Wine prefix's processes

    def start(self, name, command, **options):
        options.setdefault("stdout", subprocess.DEVNULL)
        options.setdefault("stderr", subprocess.DEVNULL)
        process = subprocess.Popen(command, **options)
        self.started.append((name, process))
        return process

    def on_teardown(self, step):
        self.teardowns.append(step)

    def stop_all(self):
        for step in reversed(self.teardowns):
            try:
                step()
            except Exception as error:  # teardown goes on with the rest
                print("teardown: %s" % error)
        self.teardowns.clear()
        for name, process in reversed(self.started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.started.clear()


def end_on_terminate():
    """Turns SIGTERM and SIGHUP into SystemExit, so that the teardown in `finally` runs."""

    def leave(signum, _frame):
        raise SystemExit(128 + signum)

    signal.signal(signal.SIGTERM, leave)
    signal.signal(signal.SIGHUP, leave)
