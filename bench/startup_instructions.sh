#!/usr/bin/env bash
# Instructions that Orvex Start and the bare Qt program (bench/idle_reference.cpp) run from the
# start of the process until their window's first contents reach the display, counted by
# valgrind's callgrind: steadier than the times of startup.sh on a busy machine, and the profile
# files are kept for callgrind_annotate. Same set-up as startup.sh (private Xvfb, fresh settings);
# the main window alone (bench/main_window_reference.cpp) is counted beside them.
#   bench/startup_instructions.sh [build/OrvexStart [main_window_reference]]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/bench_env.sh
source "$here/bench_env.sh"
program_dir=$(realpath "${1:-$here/../build/OrvexStart}")
reference=$(realpath "${2:-$program_dir/../bench/main_window_reference}")
use_work_folder
out=$(mktemp -d)

c++ -O2 -fPIC -std=c++17 $(pkg-config --cflags Qt6Widgets) "$here/idle_reference.cpp" \
  -o "$work/idle-reference" $(pkg-config --libs Qt6Widgets)
c++ -O2 -std=c++17 -DCALLGRIND_DUMP "$here/startup_probe.cpp" -o "$work/startup-probe" \
  $(pkg-config --cflags --libs xcb xcb-damage)

folder="$work/Orvex Start"
mkdir -p "$folder" "$work/rec"
cp "$program_dir"/{orvex-start,OrvexRec,Orvex.ini,jt} "$folder/"
printf '[Settings]\r\nPathMpg=%s\r\n[Orvex]\r\nRecordingTool=%s\r\n' "$work/rec" \
  "$folder/OrvexRec" >"$folder/Orvex Start.ini"
use_private_home "$work"

start_xvfb

grind="valgrind --tool=callgrind --callgrind-out-file"
(cd "$folder" && "$work/startup-probe" "Orvex Start" 300 $grind="$out/orvex.%p" ./orvex-start \
  >/dev/null 2>&1)
"$work/startup-probe" - 300 $grind="$out/bare.%p" "$work/idle-reference" >/dev/null 2>&1
"$work/startup-probe" "Orvex Start" 300 $grind="$out/window.%p" "$reference" >/dev/null 2>&1

# The dump taken at the paint is the one whose name ends in ".1".
total() { awk '/^totals:/ {print $2}' "$(ls "$out/$1".*.1 | head -1)"; }
orvex=$(total orvex)
bare=$(total bare)
window=$(total window)
awk -v o="$orvex" -v b="$bare" -v w="$window" 'BEGIN {
  printf "Instructions until the first paint: orvex-start %.1f M, bare Qt %.1f M, ratio %.2f\n",
    o / 1e6, b / 1e6, o / b
  printf "  main window alone %.1f M, ratio %.2f (goal: at most 1.15)\n", w / 1e6, o / w }'
echo "Profiles (callgrind_annotate --inclusive=yes FILE): $out"
