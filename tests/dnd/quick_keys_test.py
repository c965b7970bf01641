#!/usr/bin/env python3
"""Keys pressed faster than the window draws, in the real program on an X server.

A document is dropped in, the end of its Title is clicked, and BackSpace is pressed three times,
10 ms apart (each press and release well inside one frame): the save must write the title
without its last three characters.

Usage: quick_keys_test.py DOVRELLE DRAG_SOURCE
Run inside an X server of at least 1400x900 (the CMake test wraps it in xvfb-run).
"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import edit_drop_test as steps  # noqa: E402  (the journey's steps: drop, click, save)


def main():
    program, source = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        document = os.path.join(work, "keys.docx")
        steps.make_docx(document, "alpha123", 3)
        with steps.running(program, work) as app:
            steps.drag_in(source, document, work)
            boxes = steps.wait_for("the document's fields",
                                   lambda: len(steps.field_boxes()) == 2 and steps.field_boxes(), work)
            steps.click(steps.FIELD_COLUMN, (boxes[0][0] + boxes[0][1]) // 2)
            steps.xdotool("key", "End")
            time.sleep(0.5)
            presses = []
            for _ in range(3):
                presses += ["keydown", "BackSpace", "sleep", "0.01", "keyup", "BackSpace", "sleep", "0.01"]
            steps.xdotool(*presses)
            time.sleep(0.5)
            steps.save(work)
            steps.wait_for("the file to be saved", lambda: steps.core_title(document) != "alpha123", work)
            title = steps.core_title(document)
            if title != "alpha":
                steps.fail("three BackSpace presses left the title %r, not 'alpha'" % title, work)
            if app.poll() is not None:
                steps.fail("the program ended", work)
            print("ok: three quick BackSpace presses deleted three characters")


if __name__ == "__main__":
    main()
