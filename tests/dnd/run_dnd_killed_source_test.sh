#!/usr/bin/env bash
# A drag source killed while its drag is over the real window: the overlay goes, and the next
# drag from another source drops and loads as usual; the file of the killed drag never loads.
# Usage: run_dnd_killed_source_test.sh TARGET SOURCE (inside an X server)
set -euo pipefail

target=$1
source_program=$2
. "$(dirname "$0")/dnd_lib.sh"

first="$work/killed.docx"
second="$work/second.docx"
make_docx "$first"
make_docx "$second"
start_target editor
read -r x y <<<"$(area_centre welcome)"

start_source "$first"
drag_to "$x" "$y"
wait_for_event "hover 1 1"
kill -KILL "$source_pid"
wait_for_event "hover-end"
xdotool mouseup 1
kill -0 "$target_pid" 2>/dev/null || fail "the window ended with its drag source"

start_source "$second"
drag_to "$x" "$y"
wait_for_event "hover 1 1" 2
xdotool mouseup 1
finish_with "editor $second"
loads=$(grep -c '^loaded ' "$events")
[[ $loads -eq 1 ]] || fail "$loads documents arrived, only the second drag's should have"
echo "ok: the killed drag ended, the next one loaded"
