#!/usr/bin/env bash
# The TV guide's start to its first paint on a two-week guide of fifty channels, beside the main
# program's own start to its first paint: on a virtual display of its own, bench/startup_probe.cpp
# starts each in turn (alternating, so both see the same load) and reports the time until the
# window's first contents reached the display. Goal: the guide at most 1.5 times the program.
# Scrolling the grid is measured by build/bench/guide_grid_bench. Run after a build:
#   bench/guide_startup.sh [--runs N] [--display :N] [build/OrvexStart]
# --display uses a virtual display that runs already instead of starting one.
set -euo pipefail

runs=15
display=
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    *) break ;;
  esac
done
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/bench_env.sh
source "$here/bench_env.sh"
program_dir=$(realpath "${1:-$here/../build/OrvexStart}")
use_work_folder

c++ -O2 -std=c++17 "$here/startup_probe.cpp" -o "$work/startup-probe" \
  $(pkg-config --cflags --libs xcb xcb-damage)
folder="$work/Orvex Start"
mkdir -p "$folder" "$work/rec" "$work/guide"
cp "$program_dir"/{orvex-start,OrvexGuide,CfFavExport,OrvexRec,Orvex.ini,jt} "$folder/"
if [[ -f "$program_dir/orvex-print.so" ]]; then cp "$program_dir/orvex-print.so" "$folder/"; fi
"$folder/CfFavExport" --make-sample "$work/guide/guide.xml" --days 14 --channels 50
"$folder/CfFavExport" --import-xmltv "$work/guide/guide.xml" "-cf:$work/guide" | head -1
settings=$(printf '[Settings]\r\nPathMpg=%s\r\n[Orvex]\r\nRecordingTool=%s\r\n' \
  "$work/rec" "$folder/OrvexRec")
use_private_home "$work"
if [[ -n "$display" ]]; then
  export DISPLAY=$display QT_QPA_PLATFORM=xcb
else
  start_xvfb
fi

# One start of each; its line "<map ms> <paint ms> <KiB> <CPU ms>" goes to its file.
start_orvex() {
  printf '%s' "$settings" >"$folder/Orvex Start.ini"
  (cd "$folder" && "$work/startup-probe" "Orvex Start" 300 ./orvex-start) \
    2>>"$work/orvex.err" >>"$work/orvex.txt" || true
}
start_guide() {
  "$work/startup-probe" "TV Guide" 300 "$folder/OrvexGuide" "-cf:$work/guide" \
    2>>"$work/guide.err" >>"$work/guide.txt" || true
}
start_orvex && start_guide && : >"$work/orvex.txt" && : >"$work/guide.txt"
for i in $(seq 1 "$runs"); do
  if ((i % 2)); then start_orvex && start_guide; else start_guide && start_orvex; fi
done

read -r gm gmin gmax < <(stats "$work/guide.txt" 2)
read -r om omin omax < <(stats "$work/orvex.txt" 2)
read -r gc _ _ < <(stats "$work/guide.txt" 4)
read -r oc _ _ < <(stats "$work/orvex.txt" 4)
echo "Medians of $(wc -l <"$work/guide.txt") starts each (smallest-largest), on Xvfb $DISPLAY:"
awk -v gm="$gm" -v gmin="$gmin" -v gmax="$gmax" -v om="$om" -v omin="$omin" -v omax="$omax" \
  -v gc="$gc" -v oc="$oc" 'BEGIN {
    printf "first paint   TV Guide %6.1f ms (%.1f-%.1f)  Orvex Start %6.1f ms (%.1f-%.1f)  ratio %.2f\n",
      gm, gmin, gmax, om, omin, omax, gm / om
    printf "CPU until it  TV Guide %6.1f ms  Orvex Start %6.1f ms  ratio %.2f\n", gc, oc, gc / oc }'
echo "Goal: the guide's first paint at most 1.5 times the program's."
for name in guide orvex; do
  if [[ -s "$work/$name.err" ]]; then echo "$name:" >&2; sort -u "$work/$name.err" >&2; fi
done
