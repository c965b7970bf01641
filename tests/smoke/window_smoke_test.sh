#!/usr/bin/env bash
# Starts the real program on a virtual display: its window must appear with its title, draw the welcome screen in the theme's colours, close with exit status 0, and come back
# at the geometry it was closed with; a property section collapsed before closing is still
# collapsed when the next run opens the document again.
# How fast it appears is measured by scripts/bench, not here: a loaded machine only makes it slower.
# Usage: window_smoke_test.sh <path to dovrelle> [folder to keep the screenshots in]
set -uo pipefail

program="${1:?path to the dovrelle executable}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
scripts="$(cd "$here/../../scripts" && pwd)"
title="Dovrenna-Varnolter by Kestrune"

if [ -z "${DOVRELLE_SMOKE_DISPLAY:-}" ]; then
  for tool in xvfb-run xdotool import convert python3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
  done
  export DOVRELLE_SMOKE_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

work="$(mktemp -d)"
shots="${2:-$work}"
app_pid=""
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_DATA_HOME="$work/data"
# In a sanitizer build LeakSanitizer reports the allocations Mesa's software GL driver keeps
# until exit; the driver is unloaded before the report, so no suppression can name it. The
# program's own code is leak-checked by the unit tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$XDG_DATA_HOME"

fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/app.log" ] && sed 's/^/  app: /' "$work/app.log" >&2
  exit 1
}

now() { date +%s.%N; }

# Starts the program and sets window to its visible window; fails when none appears at all.
start_and_wait() {
  "$program" >"$work/app.log" 2>&1 &
  app_pid=$!
  local started
  started="$(now)"
  window=""
  while [ -z "$window" ]; do
    window="$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)"
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before its window appeared"
    if [ "$(echo "$(now) - $started > 60" | bc)" = 1 ]; then
      fail "no window titled \"$title\" after 60 seconds"
    fi
    sleep 0.02
  done
  echo "window $window appeared after $(echo "$(now) - $started" | bc)s"
}

close_and_expect_success() {
  python3 "$here/close_window.py" "$window" || fail "could not ask the window to close"
  local waited=0
  while kill -0 "$app_pid" 2>/dev/null && [ "$waited" -lt 100 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end within 10 seconds of closing its window"
  wait "$app_pid"
  local status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "exit status $status after closing the window"
}

pixel() {  # pixel <image> <x> <y> → "r,g,b"
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

geometry() {  # "x y width height" of the window
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "$X $Y $WIDTH $HEIGHT"
}

# 1. First start: window, title, welcome screen in the theme's colours.
start_and_wait
name="$(xdotool getwindowname "$window")"
[ "$name" = "$title" ] || fail "title is \"$name\""
sleep 1.5  # the first frames bake the fonts
import -window root "$shots/first_start.png" || fail "screenshot failed"
read -r wx wy ww wh <<<"$(geometry)"
[ "$ww" = 1280 ] && [ "$wh" = 800 ] || fail "first window is ${ww}x${wh}, not 1280x800"
colours="$(convert "$shots/first_start.png" -crop "${ww}x${wh}+${wx}+${wy}" +repage -format "%k" info:)"
[ "$colours" -gt 50 ] || fail "the window looks blank ($colours colours)"
# Left of the welcome panel, below the toolbar: the window fill.
fill="$(pixel "$shots/first_start.png" $((wx + 8)) $((wy + 400)))"
[ "$fill" = "24,26,27" ] || fail "window fill is ($fill), not (24,26,27)"
# The header band: the panel fill.
band="$(pixel "$shots/first_start.png" $((wx + 600)) $((wy + 8)))"
[ "$band" = "32,35,37" ] || fail "header band is ($band), not (32,35,37)"

# 2. Move and resize, close: the geometry is written on closing.
xdotool windowsize "$window" 1000 700
xdotool windowmove "$window" 120 90
sleep 0.5
read -r mx my mw mh <<<"$(geometry)"
close_and_expect_success
[ -f "$XDG_DATA_HOME/$title/window.ini" ] || fail "no window geometry was saved"
[ -f "$XDG_DATA_HOME/$title/imgui.ini" ] || fail "no UI state was saved"

# 3. Second start: the saved geometry comes back.
start_and_wait
sleep 0.5
read -r sx sy sw sh <<<"$(geometry)"
[ "$sw $sh" = "$mw $mh" ] || fail "second start is ${sw}x${sh}, closed at ${mw}x${mh}"
[ "$sx $sy" = "$mx $my" ] || fail "second start is at ($sx,$sy), closed at ($mx,$my)"

# 4. Open a document, collapse its core section, close: the section's state is written.
sample="$work/report.docx"
python3 "$scripts/sample_docx.py" "$sample" || fail "could not write the sample document"
open_document() {  # opens $sample through the open button and the file dialog
  xdotool mousemove --window "$window" 84 98 click 1
  local dialog=""
  for _ in $(seq 1 250); do
    dialog="$(xdotool search --onlyvisible --name "^Open DOCX File\$" 2>/dev/null | head -n 1)"
    [ -n "$dialog" ] && break
    sleep 0.04
  done
  [ -n "$dialog" ] || fail "the open dialog did not appear"
  sleep 0.8
  xdotool windowfocus --sync "$dialog"
  xdotool key --clearmodifiers ctrl+l
  sleep 0.3
  xdotool type --delay 20 "$sample"
  sleep 0.3
  xdotool key Return
  sleep 2.5
  xdotool mousemove --window "$window" 5 5
  sleep 0.5
}
title_field() {  # the colour where the first core row's value field lies while the section is open
  import -window root "$shots/$1.png" || fail "screenshot failed"
  read -r wx wy _ _ <<<"$(geometry)"
  pixel "$shots/$1.png" $((wx + 300)) $((wy + 265))
}
open_document
[ "$(title_field loaded)" = "10,10,10" ] || fail "the core section's first field is not where it should be"
xdotool mousemove --window "$window" 110 224 click 1
sleep 0.5
[ "$(title_field collapsed)" = "24,26,27" ] || fail "a click on the core section's header did not collapse it"
close_and_expect_success
memory="$XDG_DATA_HOME/$title/ui_memory.ini"
grep -A1 -F "[Section][🏷 Core Properties]" "$memory" | grep -qx "Open=0" \
  || fail "the collapsed section is not in the UI memory: $(cat "$memory" 2>/dev/null)"

# 5. Next start: the same document opens with its core section still collapsed.
start_and_wait
open_document
[ "$(title_field reopened)" = "24,26,27" ] || fail "the core section is open again after a restart"
close_and_expect_success
echo "PASS"
