#!/usr/bin/env bash
# X11 drag and drop onto the real window: a GTK drag source offers a .docx, xdotool's pointer
# carries it onto the program's window, and the program reports where the file went.
# Usage: run_dnd_test.sh TARGET SOURCE MODE EXPECTED
#   MODE editor|compare|compare-right (the target's start), EXPECTED editor|left|right (where it lands)
# Run inside an X server (the CMake test wraps it in xvfb-run).
set -euo pipefail

target=$1
source_program=$2
mode=$3
expected=$4

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

document="$work/dropped file.docx"
python3 - "$document" <<'PY'
import sys, zipfile
core = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties"'
        ' xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>dropped</dc:title></cp:coreProperties>')
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
    z.writestr("word/document.xml", '<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>')
    z.writestr("docProps/core.xml", core)
PY

report="$work/report.txt"
target_args=("$report")
if [[ $mode != editor ]]; then
    target_args+=("$mode")
fi
# A fresh state folder: no saved window position, so the window opens at the screen's origin.
XDG_DATA_HOME="$work/state" "$target" "${target_args[@]}" >"$work/target.log" 2>&1 &
pids+=($!)
timeout 30 xdotool search --sync --name '^dovrelle-dnd-target$' >/dev/null
sleep 1  # the first frames: fonts baked, page drawn

GDK_BACKEND=x11 "$source_program" "$document" 1300 820 >"$work/source.log" 2>&1 &
pids+=($!)
timeout 30 xdotool search --sync --name '^dovrelle-dnd-source$' >/dev/null
sleep 1

# Press on the source, travel in small steps so GTK starts the drag and the window sees it enter.
xdotool mousemove 1340 850 mousedown 1
for point in "1335 845" "1325 840" "1300 830" "1200 760" "1000 600" "800 500" "640 400" "630 390"; do
    xdotool mousemove $point
    sleep 0.15
done
sleep 0.5
xdotool mouseup 1

for _ in $(seq 1 60); do
    [[ -s $report ]] && break
    xdotool mousemove 600 380
    sleep 0.1
    xdotool mousemove 610 390
    sleep 0.1
done
if [[ ! -s $report ]]; then
    echo "no document arrived; target log:" >&2
    cat "$work/target.log" >&2
    exit 1
fi
actual=$(head -n 1 "$report")
if [[ $actual != "$expected $document" ]]; then
    echo "expected '$expected $document', got '$actual'" >&2
    exit 1
fi
status=$(sed -n 2p "$report")
if [[ $status != "Loaded file via drag & drop: $document" ]]; then
    echo "unexpected status line: '$status'" >&2
    exit 1
fi
echo "ok: $actual"
