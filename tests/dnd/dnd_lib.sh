# Shared steps of the X11 drag-and-drop tests: a scratch folder, a small .docx, the observed
# target window (tests/dnd/drop_target.cpp), GTK drag sources and xdotool's pointer.
# Source it after setting: target (program), source_program (program).
# With DOVRELLE_DND_SHOTS naming a folder, `shoot NAME` saves a screenshot there.

# LeakSanitizer would report the allocations Mesa's software GL driver keeps until exit (see
# tests/smoke); every other sanitizer fault still ends the window with a failing status. The drop
# target's own code is leak-checked by its tests under tests/platform.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [[ -f $work/events.txt ]]; then
        echo "--- what the window showed:" >&2
        cat "$work/events.txt" >&2
    fi
    if [[ -f $work/target.log ]]; then
        echo "--- target log:" >&2
        cat "$work/target.log" >&2
    fi
    exit 1
}

# make_docx PATH: a package with a core part whose title is "dropped".
make_docx() {
    python3 - "$1" <<'PY'
import sys, zipfile
core = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties"'
        ' xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>dropped</dc:title></cp:coreProperties>')
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
    z.writestr("word/document.xml", '<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>')
    z.writestr("docProps/core.xml", core)
PY
}

events=$work/events.txt
report=$work/report.txt

# wait_for_event LINE [TIMES]: waits until the window has shown exactly LINE, TIMES times in all.
wait_for_event() {
    local line=$1 times=${2:-1}
    for _ in $(seq 1 200); do
        [[ $(grep -cxF -- "$line" "$events" 2>/dev/null) -ge $times ]] && return 0
        sleep 0.1
    done
    fail "the window never showed '$line' (wanted $times times)"
}

# start_target [MODE]: the observed window (editor, compare or compare-right), at the screen's
# origin (a fresh state folder has no saved position), once it has drawn its drop areas.
start_target() {
    local args=("$report")
    if [[ ${1:-editor} != editor ]]; then
        args+=("$1")
    fi
    DOVRELLE_DND_EVENTS=$events XDG_DATA_HOME="$work/state" "$target" "${args[@]}" >"$work/target.log" 2>&1 &
    target_pid=$!
    pids+=("$target_pid")
    timeout 30 xdotool search --sync --name '^dovrelle-dnd-target$' >/dev/null || fail "no target window"
    for _ in $(seq 1 300); do
        grep -q '^area ' "$events" 2>/dev/null && break
        sleep 0.1
    done
    grep -q '^area ' "$events" || fail "the window drew no drop area"
    sleep 0.5  # the first frames: fonts baked, page drawn
}

# area_centre NAME: "X Y", the centre of a drop area the window reported.
area_centre() {
    local line
    line=$(grep -m1 "^area $1 " "$events") || fail "no drop area '$1'"
    read -r _ _ x0 y0 x1 y1 <<<"$line"
    echo "$(((x0 + x1) / 2)) $(((y0 + y1) / 2))"
}

# start_source ARGS...: a drag source window at (1300, 820) offering what ARGS say.
start_source() {
    GDK_BACKEND=x11 "$source_program" "$@" 1300 820 >"$work/source.log" 2>&1 &
    source_pid=$!
    pids+=("$source_pid")
    timeout 30 xdotool search --sync --all --pid "$source_pid" --name '^dovrelle-dnd-source$' >/dev/null ||
        fail "no drag source window"
    sleep 1
}

# drag_to X Y: presses on the source and carries the drag onto the point, in small steps so GTK
# starts the drag and the window sees it enter; the button stays down.
drag_to() {
    xdotool mousemove 1340 850 mousedown 1
    for point in "1335 845" "1325 840" "1300 830" "1200 760" "1000 600" "800 500" "$(($1 + 10)) $(($2 + 10))" "$1 $2"; do
        xdotool mousemove $point
        sleep 0.15
    done
}

# shoot NAME: a screenshot of the whole screen, when DOVRELLE_DND_SHOTS asks for them.
shoot() {
    if [[ -n ${DOVRELLE_DND_SHOTS:-} ]]; then
        mkdir -p "$DOVRELLE_DND_SHOTS"
        import -window root "$DOVRELLE_DND_SHOTS/$1.png"
    fi
}

# wait_for_source_exit: the source leaves a few seconds after its drag ended.
wait_for_source_exit() {
    for _ in $(seq 1 100); do
        kill -0 "$source_pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill "$source_pid" 2>/dev/null || true
}

# finish_with EXPECTED_LINE: moves the pointer until the window reported the loaded document
# (it closes then), checks the report's first line, and that the program ended cleanly.
finish_with() {
    for _ in $(seq 1 60); do
        [[ -s $report ]] && break
        xdotool mousemove 600 380
        sleep 0.1
        xdotool mousemove 610 390
        sleep 0.1
    done
    [[ -s $report ]] || fail "no document arrived"
    local actual
    actual=$(head -n 1 "$report")
    [[ $actual == "$1" ]] || fail "expected '$1', got '$actual'"
    local status=0
    wait "$target_pid" || status=$?
    [[ $status -eq 0 ]] || fail "the window ended with status $status"
    if grep -q "Sanitizer" "$work/target.log"; then
        fail "the sanitizers reported a fault"
    fi
}
