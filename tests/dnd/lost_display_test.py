#!/usr/bin/env python3
"""The X server ends under the real window: the program ends once, with status 1, never by a signal.

Each run starts an X server of its own (Xvfb picks a free display number itself and tells it
through -displayfd), starts the program on it, drops a document in, waits for its fields and
ends the server: by SIGTERM, as a logout does, or by SIGKILL, as a crash or a dropped remote
display does. In one case a file dialog was opened and cancelled first, so GTK has put its own
I/O error handler in place; in two the open dialog is on screen when the server ends, so GDK's
connection, which the dialog's loop reads, meets the loss before the window's. Every X
connection of the program, the window's, the drop target's and GDK's once GTK has started,
loses its server at once. The program must then end by itself, with status 1, after saying once
on standard error which display was lost; no sanitizer report, no message of Xlib's or GDK's.

Usage: lost_display_test.py DOVRELLE DRAG_SOURCE [FOLDER FOR SCREENSHOTS]
LOST_DISPLAY_RUNS sets the number of runs (5 when unset: each case once), to count how runs end
by hand.
Needs Xvfb and xdotool; starts and ends its own X servers (DISPLAY is not used).
"""

import os
import signal
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import edit_drop_test as steps  # noqa: E402  (the journey's steps: drop, fields, failure report)

LOST = "the connection to the X display"  # the program's line when its display is lost
OPEN_BUTTON = (84, 98)  # "Open" in the toolbar, in the window
CLOSE_WINDOW = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "smoke", "close_window.py")
# The open dialog when the server ends: never opened, opened and cancelled before the document
# came, or on screen over the document.
NO_DIALOG, DIALOG_CANCELLED, DIALOG_SHOWING = None, "after a file dialog", "with the file dialog on screen"
# How the server ends, and the dialog then; run after run.
CASES = [(signal.SIGTERM, NO_DIALOG), (signal.SIGKILL, NO_DIALOG), (signal.SIGKILL, DIALOG_CANCELLED),
         (signal.SIGTERM, DIALOG_SHOWING), (signal.SIGKILL, DIALOG_SHOWING)]


class XServer:
    """An Xvfb of this test's own, on the display number it picked."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1400x900x24",
                                         "-nolisten", "tcp"], pass_fds=(write_end,),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip().isdigit():
            self.process.kill()
            raise RuntimeError("Xvfb did not start")
        self.number = int(number)
        self.name = ":%d" % self.number

    def end(self, how):
        if self.process.poll() is None:
            self.process.send_signal(how)
        self.process.wait()
        # A killed server leaves its socket file behind (a server started with -displayfd keeps
        # no lock file); it goes when nothing listens on it any more.
        path = "/tmp/.X11-unix/X%d" % self.number
        probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            probe.connect(path)
        except ConnectionRefusedError:
            os.unlink(path)
        except OSError:
            pass
        finally:
            probe.close()


def open_dialog(window, work):
    """Opens the file dialog, GTK and its display handling with it; returns the dialog's window."""
    steps.xdotool("mousemove", "--window", window, *OPEN_BUTTON, "click", 1)
    dialog = subprocess.run(["timeout", "30", "xdotool", "search", "--sync", "--onlyvisible", "--name",
                             "^Open DOCX File$"], capture_output=True, text=True).stdout.split()
    if not dialog:
        steps.fail("the open dialog did not appear", work)
    time.sleep(0.8)
    return dialog[0]


def open_and_cancel_dialog(window, work):
    """Opens the file dialog and cancels it: GTK has started, and the window has its loop back."""
    dialog = open_dialog(window, work)
    # The window manager's close button, which needs no keyboard focus.
    subprocess.run([sys.executable, CLOSE_WINDOW, dialog], check=True)
    steps.wait_for("the dialog to close", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "^Open DOCX File$"], capture_output=True).returncode != 0,
        work, 10)


def one_run(program, source, work, how, dialog):
    """Returns the program's exit status (negative: the signal that ended it), its log and the
    name of the display it ran on."""
    server = XServer()
    os.environ["DISPLAY"] = server.name
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(work, "state"))
    # Mesa's software driver keeps allocations until exit; the program's own leaks are the unit
    # tests' to find.
    env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
    log_path = os.path.join(work, "app.log")
    with open(log_path, "w") as log:
        app = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT, env=env)
    try:
        window = subprocess.run(["timeout", "60", "xdotool", "search", "--sync", "--onlyvisible", "--name",
                                 "^%s$" % steps.TITLE], check=True, capture_output=True, text=True).stdout.split()[0]
        time.sleep(1)
        if dialog == DIALOG_CANCELLED:
            open_and_cancel_dialog(window, work)
        document = os.path.join(work, "lost.docx")
        steps.make_docx(document, "lost", 2)
        steps.drag_in(source, document, work)
        steps.wait_for("the document's fields", lambda: len(steps.field_boxes()) == 2, work)
        if dialog == DIALOG_SHOWING:
            open_dialog(window, work)
        server.end(how)
        try:
            status = app.wait(timeout=30)
        except subprocess.TimeoutExpired:
            steps.fail("the program still runs 30 seconds after its X server ended", work)
    finally:
        if app.poll() is None:
            app.kill()
            app.wait()
        server.end(signal.SIGKILL)
    with open(log_path, encoding="utf-8", errors="replace") as log:
        return status, log.read(), server.name


def verdict(status, log, display):
    """What is wrong with how a run ended; None when nothing is."""
    if status < 0:
        return "ended by signal %s" % signal.Signals(-status).name
    if status != 1:
        return "exit status %d, not 1" % status
    for report in ["AddressSanitizer", "runtime error:", "XIO:", "X connection to", "Fatal IO error"]:
        if report in log:
            return "the log holds %r" % report
    if log.count(LOST) != 1:
        return "the loss was reported %d times, not once" % log.count(LOST)
    line = 'Error: %s "%s" was lost\n' % (LOST, display)
    if line not in log:
        return "the log does not say %r" % line
    return None


def main():
    program, source = sys.argv[1], sys.argv[2]
    runs = int(os.environ.get("LOST_DISPLAY_RUNS", str(len(CASES))))
    endings = {}
    wrong = []
    with tempfile.TemporaryDirectory() as work:
        for run in range(runs):
            how, dialog = CASES[run % len(CASES)]
            status, log, display = one_run(program, source, work, how, dialog)
            ending = "signal %s" % signal.Signals(-status).name if status < 0 else "status %d" % status
            endings[ending] = endings.get(ending, 0) + 1
            problem = verdict(status, log, display)
            if problem:
                case = how.name + (", " + dialog if dialog else "")
                wrong.append("run %d (%s): %s\n%s" % (run + 1, case, problem, log[-2000:]))
    print("runs ended: " + ", ".join("%s: %d" % item for item in sorted(endings.items())))
    if wrong:
        print("FAIL:\n" + "\n".join(wrong), file=sys.stderr)
        sys.exit(1)
    print("ok: %d runs, each ended once with status 1 after the X server ended" % runs)


if __name__ == "__main__":
    main()
