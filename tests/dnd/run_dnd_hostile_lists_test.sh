#!/usr/bin/env bash
# Lists any program may offer as dragged files, dropped one after the other on the real window:
# a file: URI without a path, one of another host naming a local file, a bad escape that would
# cut the path to a local file, an https: URI and an empty list are ignored (the overlay shows
# red where there are entries); then a 10,000-entry list, large enough to come in increments:
# its first 4,096 files are kept, the 4,096th, a document, loads, the document after it is ignored
# with the rest, nothing else loaded, and the window ends cleanly.
# Usage: run_dnd_hostile_lists_test.sh TARGET SOURCE (inside an X server)
set -euo pipefail

target=$1
source_program=$2
. "$(dirname "$0")/dnd_lib.sh"

local_document="$work/local.docx"
make_docx "$local_document"
start_target editor
read -r x y <<<"$(area_centre welcome)"

# drop_list NAME BYTES [HOVER_LINE TIMES]: drags a list with these bytes (unless NAME.uri-list
# is there already) and drops it, once the window showed HOVER_LINE for the TIMES-th time.
drop_list() {
    local list="$work/$1.uri-list"
    [[ -f $list ]] || printf '%s' "$2" >"$list"
    start_source --uri-list "$list"
    drag_to "$x" "$y"
    if [[ $# -ge 4 ]]; then
        wait_for_event "$3" "$4"
    else
        sleep 1  # nothing to show: an empty list has no entries
    fi
    xdotool mouseup 1
    # The source ends a few seconds after its drag: by then the drop was answered.
    wait_for_source_exit
    kill -0 "$target_pid" 2>/dev/null || fail "the window ended after the list '$1'"
}

drop_list no-path $'file://x\r\n' "hover 0 0" 1
drop_list other-host "file://fileserver.example$local_document"$'\r\n' "hover 0 0" 2
drop_list bad-escape "file://$local_document%zz"$'\r\n' "hover 0 0" 3
drop_list https $'https://example.com/report.docx\r\n' "hover 0 0" 4
drop_list empty ""

mkdir "$work/many"
last="$work/many/the last one.docx"
make_docx "$last"
make_docx "$work/many/past the bound.docx"
python3 - "$work/many" "$work/many.uri-list" <<'PY'
import pathlib, sys, urllib.parse
folder, out = sys.argv[1], sys.argv[2]
def uri(name):
    return "file://" + urllib.parse.quote(f"{folder}/{name}")
uris = [uri(f"entry-{i:05}-of-a-list-that-comes-in-increments.txt") for i in range(4095)]
uris.append(uri("the last one.docx"))
uris.append(uri("past the bound.docx"))
uris += [uri(f"entry-{i:05}.txt") for i in range(4097, 10000)]
pathlib.Path(out).write_text("".join(u + "\r\n" for u in uris))
PY
drop_list many "" "hover 1 4096" 1

finish_with "editor $last"
loads=$(grep -c '^loaded ' "$events")
[[ $loads -eq 1 ]] || fail "$loads documents arrived, only the last list's document should have"
if grep -q '^error ' "$events"; then
    fail "a dropped list put an error in the banner"
fi
statuses=$(grep '^status ' "$events" | sort -u | tr '\n' '|')
[[ $statuses == "status Loaded file via drag & drop: $last|status Ready|" ]] ||
    fail "unexpected status lines: $statuses"
echo "ok: every list ignored, the 10,000-entry list loaded its 4,096th file"
