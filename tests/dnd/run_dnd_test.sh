#!/usr/bin/env bash
# X11 drag and drop onto the real window: a GTK drag source offers a .docx, xdotool's pointer
# carries it onto the program's window, and the program reports what it showed during the drag
# (the blue overlay; on the comparison page the hovered side's drop area) and where the file went.
# Usage: run_dnd_test.sh TARGET SOURCE MODE EXPECTED
#   MODE editor|compare|compare-right (the target's start), EXPECTED editor|left|right (where it lands)
# Run inside an X server (the CMake test wraps it in xvfb-run).
set -euo pipefail

target=$1
source_program=$2
mode=$3
expected=$4
. "$(dirname "$0")/dnd_lib.sh"

document="$work/dropped file.docx"
make_docx "$document"

start_target "$mode"
# Over the drop area of the side the file goes to; in the editor, over the welcome screen.
if [[ $expected == editor ]]; then
    read -r x y <<<"$(area_centre welcome)"
else
    read -r x y <<<"$(area_centre "$expected")"
fi

start_source "$document"
drag_to "$x" "$y"
wait_for_event "hover 1 1"
if [[ $expected != editor ]]; then
    wait_for_event "slot-hover $expected"
fi
sleep 0.5  # the hover animations settle
shoot "mid-drag-$mode"
xdotool mouseup 1

finish_with "$expected $document"
status=$(sed -n 2p "$report")
[[ $status == "Loaded file via drag & drop: $document" ]] || fail "unexpected status line: '$status'"
grep -qxF "hover-end" "$events" || fail "the overlay did not go after the drop"
echo "ok: $expected $document"
