#!/usr/bin/env bash
# A drag source that ignores the window's XdndProxy and sends its messages to the window itself,
# offering "file://" followed by 200 KB without a "/": nobody answers it, nobody asks for its
# list (GLFW's own reading of it was not memory-safe), and the window carries on; a drop through
# the proxy afterwards still loads its document, and the window ends cleanly.
# Usage: run_dnd_direct_drop_test.sh TARGET SOURCE (inside an X server)
set -euo pipefail

target=$1
source_program=$2
. "$(dirname "$0")/dnd_lib.sh"

document="$work/after.docx"
make_docx "$document"
start_target editor
read -r x y <<<"$(area_centre welcome)"
window=$(xdotool search --name '^dovrelle-dnd-target$' | head -n 1)

python3 -c 'import sys; sys.stdout.write("file://" + "a" * 200000 + "\r\n")' >"$work/long.uri-list"
"$source_program" --direct "$work/long.uri-list" "$window" "$x" "$y" >"$work/direct.log" 2>&1 ||
    fail "the direct drag source failed: $(cat "$work/direct.log")"
sleep 0.5
kill -0 "$target_pid" 2>/dev/null || fail "the window ended after a drop sent past its proxy"
if grep -q 'list asked' "$work/direct.log"; then
    fail "the window asked for the list of a drop sent past its proxy"
fi

start_source "$document"
drag_to "$x" "$y"
wait_for_event "hover 1 1"
xdotool mouseup 1
finish_with "editor $document"
loads=$(grep -c '^loaded ' "$events")
[[ $loads -eq 1 ]] || fail "$loads documents arrived, only the proxied drop's should have"
echo "ok: the drop past the proxy was ignored, the proxied drop loaded its document"
