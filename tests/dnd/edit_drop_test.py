#!/usr/bin/env python3
"""The real program on an X server, driven as a user would with xdotool and a GTK drag source.

1. A document is dropped in, the Title field is clicked (it has the cursor, nothing typed), and a
   second document is dropped onto the window. Typing into Title and saving must write the second
   document's own title with the typed letter into the second file, and leave the first file alone.
2. The page count is made "3a" and saved: the save is refused with the banner, the file keeps its
   bytes and no backup is made.
3. With that edit unsaved, the first document is dropped in: the unsaved-changes dialog asks;
   "返回" keeps the edit, and a second drop confirmed with "确认离开" loads the first document with
   no edit pending. Neither file changes.

Usage: edit_drop_test.py DOVRELLE DRAG_SOURCE [FOLDER FOR SCREENSHOTS]
Run inside an X server of at least 1400x900 (the CMake test wraps it in xvfb-run).
"""

import contextlib
import glob
import hashlib
import os
import subprocess
import sys
import tempfile
import time
import zipfile

TITLE = "Dovrenna-Varnolter by Kestrune"
EDIT_FILL = (10, 10, 10)  # the fill of every value editor
ENABLED_SAVE = (46, 213, 115)  # "💾 保存到文件" while there is something to save
CONFIRM_FILL = (255, 149, 0)  # "确认修改"
RETURN_FILL = (64, 156, 255)  # "返回" of the unsaved-changes dialog
BANNER_STROKE = (255, 69, 58)  # the error banner's outline
# Columns through a button beside its label: the save button starts at 24 + 120 + 8; the dialog's
# buttons (100, 12, 180 wide) and the completion dialog's "OK" (100) are centred on the window's 640.
SAVE_COLUMN = 160
CONFIRM_COLUMN = 616
OK_COLUMN = 600
LEAVE_COLUMN = 584  # "确认离开" (100 wide), 12 before "返回" (100 wide), the pair centred on 640
RETURN_COLUMN = 656  # through "返回" left of its label
FIELD_COLUMN = 400  # through the value editors of the property rows
BANNER_COLUMN = 100  # through the error banner's top and bottom edges, left of its text
NEUTRAL = (300, 700)  # an empty spot of the property column, for the pointer to rest on
SHOTS = sys.argv[3] if len(sys.argv) > 3 else None  # where screenshots go, when given


def fail(message, work):
    print("FAIL: " + message, file=sys.stderr)
    if SHOTS:
        subprocess.run(["import", "-window", "root", os.path.join(SHOTS, "failure.png")])
    log = os.path.join(work, "app.log")
    if os.path.exists(log):
        sys.stderr.write(open(log, encoding="utf-8", errors="replace").read()[-4000:])
    sys.exit(1)


def make_docx(path, title, pages):
    core = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties"'
            ' xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>%s</dc:title></cp:coreProperties>' % title)
    app = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
           '<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">'
           '<Pages>%d</Pages></Properties>' % pages)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml",
                   '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
        z.writestr("word/document.xml",
                   '<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>')
        z.writestr("docProps/core.xml", core)
        z.writestr("docProps/app.xml", app)


def core_title(path):
    with zipfile.ZipFile(path) as z:
        core = z.read("docProps/core.xml").decode("utf-8")
    start = core.find("<dc:title>")
    end = core.find("</dc:title>")
    return core[start + len("<dc:title>"):end] if start >= 0 and end > start else None


def digest(path):
    return hashlib.sha256(open(path, "rb").read()).hexdigest()


def xdotool(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=True)


class Screen:
    """One screenshot of the root window, read as RGB pixels."""

    def __init__(self):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
        fields = []
        pos = 0
        while len(fields) < 4:  # magic, width, height, maximum, each followed by white space
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def runs(self, x, colour, top=0, bottom=None):
        """The vertical runs (first, last) of the colour in column x."""
        found = []
        start = None
        for y in range(top, bottom if bottom is not None else self.height):
            if self.at(x, y) == colour:
                if start is None:
                    start = y
            elif start is not None:
                found.append((start, y - 1))
                start = None
        if start is not None:
            found.append((start, self.height - 1))
        return found


def wait_for(what, probe, work, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = probe()
        if result:
            return result
        time.sleep(0.25)
    fail("timed out waiting for " + what, work)


def field_boxes():
    """The value editors down the property column, as (top, bottom), when a document shows."""
    xdotool("mousemove", *NEUTRAL)
    return [run for run in Screen().runs(FIELD_COLUMN, EDIT_FILL, 150, 740) if run[1] - run[0] >= 15]


def button_centre(column, colour, top, bottom):
    """The middle of a button of the colour crossing the column, at least 20 pixels high."""
    xdotool("mousemove", *NEUTRAL)
    runs = [run for run in Screen().runs(column, colour, top, bottom) if run[1] - run[0] >= 20]
    return (column, (runs[0][0] + runs[0][1]) // 2) if runs else None


def drag_in(source, document, work):
    """Carries the document from a GTK drag source onto the window, as a file manager would."""
    process = subprocess.Popen([source, document, "1300", "820"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=dict(os.environ, GDK_BACKEND="x11"))
    subprocess.run(["timeout", "30", "xdotool", "search", "--sync", "--name", "^dovrelle-dnd-source$"],
                   check=True, stdout=subprocess.DEVNULL)
    time.sleep(1)
    xdotool("mousemove", 1340, 850, "mousedown", 1)
    for x, y in [(1335, 845), (1325, 840), (1300, 830), (1200, 760), (1000, 600), (800, 500), (640, 400),
                 (630, 390)]:
        xdotool("mousemove", x, y)
        time.sleep(0.15)
    time.sleep(0.5)
    xdotool("mouseup", 1)
    # The source leaves three seconds after the drag ended, once the window has answered.
    try:
        process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        process.kill()
        fail("the drag of %s did not end" % document, work)


def click(x, y):
    xdotool("mousemove", x, y)
    time.sleep(0.2)
    xdotool("click", 1)
    time.sleep(0.5)


def type_at_end(text):
    xdotool("key", "End")
    xdotool("type", "--delay", "100", text)
    time.sleep(0.5)


def save(work):
    """Presses the save button and confirms the dialog."""
    centre = wait_for("an enabled save button", lambda: button_centre(SAVE_COLUMN, ENABLED_SAVE, 60, 140), work, 10)
    click(*centre)
    confirm = wait_for("the confirmation dialog", lambda: button_centre(CONFIRM_COLUMN, CONFIRM_FILL, 200, 700), work, 10)
    click(*confirm)


@contextlib.contextmanager
def running(program, work):
    """The program with a fresh state folder, once its window shows; killed afterwards."""
    env = dict(os.environ, XDG_DATA_HOME=os.path.join(work, "state"))
    # Mesa's software driver keeps allocations until exit; the program's own leaks are the unit
    # tests' to find.
    env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
    with open(os.path.join(work, "app.log"), "w") as log:
        app = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT, env=env)
        try:
            subprocess.run(["timeout", "60", "xdotool", "search", "--sync", "--onlyvisible", "--name",
                            "^%s$" % TITLE], check=True, stdout=subprocess.DEVNULL)
            time.sleep(1)
            yield app
        finally:
            app.kill()
            app.wait()


def main():
    program, source = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        first = os.path.join(work, "first.docx")
        second = os.path.join(work, "second.docx")
        make_docx(first, "alpha", 3)
        make_docx(second, "beta", 3)
        first_bytes = digest(first)
        with running(program, work) as app:
            drag_in(source, first, work)
            boxes = wait_for("the first document's fields", lambda: len(field_boxes()) == 2 and field_boxes(), work)
            title_y = (boxes[0][0] + boxes[0][1]) // 2
            click(FIELD_COLUMN, title_y)  # Title has the cursor now; nothing is typed
            drag_in(source, second, work)
            time.sleep(1)
            click(FIELD_COLUMN, title_y)
            type_at_end("X")
            save(work)
            wait_for("the second file to be saved", lambda: core_title(second) != "beta", work)
            if core_title(second) != "betaX":
                fail("the second file's title is %r, not 'betaX'" % core_title(second), work)
            if digest(first) != first_bytes:
                fail("the first file was changed", work)
            ok = wait_for("the completion dialog", lambda: button_centre(OK_COLUMN, ENABLED_SAVE, 300, 600), work, 10)
            click(*ok)

            # A page count that is no number: nothing is written, and the banner says why.
            saved_bytes = digest(second)
            backups = sorted(glob.glob(os.path.join(work, "*_backup_*")))
            boxes = wait_for("the reloaded fields", lambda: len(field_boxes()) == 2 and field_boxes(), work)
            click(FIELD_COLUMN, (boxes[1][0] + boxes[1][1]) // 2)
            type_at_end("a")
            save(work)
            banner = wait_for("the error banner",
                              lambda: Screen().runs(BANNER_COLUMN, BANNER_STROKE, 420, 790), work, 10)
            if SHOTS:
                subprocess.run(["import", "-window", "root", os.path.join(SHOTS, "refused_save.png")], check=True)
            time.sleep(1)
            if digest(second) != saved_bytes:
                fail("the refused save changed the file", work)
            if sorted(glob.glob(os.path.join(work, "*_backup_*"))) != backups:
                fail("the refused save made a backup", work)

            # A drop over the unsaved edit asks first; "返回" keeps it, "确认离开" loads the file.
            drag_in(source, first, work)
            back = wait_for("the unsaved-changes dialog", lambda: button_centre(RETURN_COLUMN, RETURN_FILL, 200, 700),
                            work, 10)
            if SHOTS:
                subprocess.run(["import", "-window", "root", os.path.join(SHOTS, "unsaved_drop.png")], check=True)
            click(*back)
            time.sleep(1)
            if not button_centre(SAVE_COLUMN, ENABLED_SAVE, 60, 140):
                fail("the edit was lost after 返回", work)
            drag_in(source, first, work)
            back = wait_for("the unsaved-changes dialog again",
                            lambda: button_centre(RETURN_COLUMN, RETURN_FILL, 200, 700), work, 10)
            click(LEAVE_COLUMN, back[1])
            wait_for("the first document without edits",
                     lambda: not button_centre(SAVE_COLUMN, ENABLED_SAVE, 60, 140), work, 10)
            if digest(first) != first_bytes or digest(second) != saved_bytes:
                fail("leaving the edit changed a file", work)
            if app.poll() is not None:
                fail("the program ended", work)
            print("ok: the drop replaced the active field's text; the bad count was refused (banner at y=%d);"
                  " a drop over the unsaved edit asked first" % banner[0][0])


if __name__ == "__main__":
    main()
