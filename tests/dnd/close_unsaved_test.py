#!/usr/bin/env python3
"""Closing the real window with an unsaved edit, as the window manager's close button does.

A document is dropped in and a letter typed into Title. The close message (WM_DELETE_WINDOW)
brings up the unsaved-changes dialog instead of ending the program: "返回" keeps the window and
the edit; a second close confirmed with "确认离开" ends the program with status 0, writes the
window state on the way out, and leaves the document as it was.

Usage: close_unsaved_test.py DOVRELLE DRAG_SOURCE [FOLDER FOR SCREENSHOTS]
Run inside an X server of at least 1400x900 (the CMake test wraps it in xvfb-run).
"""

import os
import subprocess
import sys
import tempfile
import time

from edit_drop_test import (ENABLED_SAVE, FIELD_COLUMN, LEAVE_COLUMN, RETURN_COLUMN, RETURN_FILL, SAVE_COLUMN,
                            SHOTS, TITLE, button_centre, click, digest, drag_in, fail, field_boxes, make_docx,
                            type_at_end, wait_for)

CLOSE_WINDOW = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "smoke", "close_window.py")


def ask_to_close(window, work):
    """Sends the close message and waits for the unsaved-changes dialog; returns its "返回" centre."""
    subprocess.run([sys.executable, CLOSE_WINDOW, window], check=True)
    return wait_for("the unsaved-changes dialog", lambda: button_centre(RETURN_COLUMN, RETURN_FILL, 200, 700),
                    work, 10)


def main():
    program, source = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        document = os.path.join(work, "plan.docx")
        make_docx(document, "plan", 3)
        document_bytes = digest(document)
        state = os.path.join(work, "state")
        env = dict(os.environ, XDG_DATA_HOME=state)
        # Mesa's software driver keeps allocations until exit; the program's own leaks are the
        # unit tests' to find.
        env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
        log = open(os.path.join(work, "app.log"), "w")
        app = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT, env=env)
        try:
            window = subprocess.run(["timeout", "60", "xdotool", "search", "--sync", "--onlyvisible", "--name",
                                     "^%s$" % TITLE], check=True, capture_output=True, text=True).stdout.split()[0]
            time.sleep(1)
            drag_in(source, document, work)
            boxes = wait_for("the document's fields", lambda: len(field_boxes()) == 2 and field_boxes(), work)
            click(FIELD_COLUMN, (boxes[0][0] + boxes[0][1]) // 2)
            type_at_end("X")
            wait_for("an enabled save button", lambda: button_centre(SAVE_COLUMN, ENABLED_SAVE, 60, 140), work, 10)

            back = ask_to_close(window, work)
            if SHOTS:
                subprocess.run(["import", "-window", "root", os.path.join(SHOTS, "close_unsaved.png")], check=True)
            click(*back)
            time.sleep(1)
            if app.poll() is not None:
                fail("the program ended although 返回 was chosen", work)
            if not button_centre(SAVE_COLUMN, ENABLED_SAVE, 60, 140):
                fail("the edit was lost after 返回", work)

            back = ask_to_close(window, work)
            click(LEAVE_COLUMN, back[1])
            try:
                status = app.wait(timeout=10)
            except subprocess.TimeoutExpired:
                fail("the program did not end within 10 seconds of 确认离开", work)
            if status != 0:
                fail("exit status %d after closing" % status, work)
            if not os.path.exists(os.path.join(state, TITLE, "window.ini")):
                fail("no window state was written on the way out", work)
            if digest(document) != document_bytes:
                fail("closing changed the document", work)
            print("ok: the close asked first; 返回 kept the edit; 确认离开 ended the program with status 0")
        finally:
            if app.poll() is None:
                app.kill()
            app.wait()
            log.close()


if __name__ == "__main__":
    main()
