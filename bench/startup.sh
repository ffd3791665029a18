#!/usr/bin/env bash
# Start-up cost of Orvex Start beside a bare Qt Widgets program (bench/idle_reference.cpp, built
# here): on a virtual display of its own (Xvfb), each program is started in turn by
# bench/startup_probe.cpp, which reports the time from the start of the process until its main
# window was mapped and until the window's first contents reached the display, the CPU time the
# program had used by then (steadier than the wall clock on a busy machine), and the resident
# memory (VmRSS) a moment after the paint. The runs alternate between the two programs so that both
# see the same load on the machine; medians are printed with the ratios. Goal: at most 1.3 times
# the bare program for the memory; first paint and CPU time at most 1.15 times the main window
# alone (bench/main_window_reference.cpp, built with the program: the same window class with its
# controls and nothing else), which runs in the same rounds. Every folder is a temporary one and
# the settings file is fresh for every start. Run after a build:
#   bench/startup.sh [--runs N] [--settle MS] [--reference PATH] [build/OrvexStart]
set -euo pipefail

runs=20
settle=500
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --reference) reference=$2; shift 2 ;;
    *) break ;;
  esac
done
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/bench_env.sh
source "$here/bench_env.sh"
program_dir=$(realpath "${1:-$here/../build/OrvexStart}")
reference=$(realpath "${reference:-$program_dir/../bench/main_window_reference}")
use_work_folder

# The bare program, with the compiler and Qt the build uses, and the probe.
c++ -O2 -fPIC -std=c++17 $(pkg-config --cflags Qt6Widgets) "$here/idle_reference.cpp" \
  -o "$work/idle-reference" $(pkg-config --libs Qt6Widgets)
c++ -O2 -std=c++17 "$here/startup_probe.cpp" -o "$work/startup-probe" \
  $(pkg-config --cflags --libs xcb xcb-damage)

folder="$work/Orvex Start"
mkdir -p "$folder" "$work/rec"
cp "$program_dir"/{orvex-start,OrvexRec,Orvex.ini,jt} "$folder/"
# Printing is loaded only at the first print; it comes along where the build has it.
if [[ -f "$program_dir/orvex-print.so" ]]; then cp "$program_dir/orvex-print.so" "$folder/"; fi
settings=$(printf '[Settings]\r\nPathMpg=%s\r\n[Orvex]\r\nRecordingTool=%s\r\n' \
  "$work/rec" "$folder/OrvexRec")
use_private_home "$work"

start_xvfb

# One start of each; a line "<map ms> <paint ms> <KiB> <CPU ms>" is added to the program's file.
# A start that fails is tried once more; its message is kept for the end.
start_orvex() {
  local attempt
  for attempt in 1 2; do
    printf '%s' "$settings" >"$folder/Orvex Start.ini"
    (cd "$folder" && "$work/startup-probe" "Orvex Start" "$settle" ./orvex-start) \
      2>>"$work/orvex.err" >>"$work/orvex.txt" && return 0
  done
  return 0
}
start_bare() {
  local attempt
  for attempt in 1 2; do
    "$work/startup-probe" - "$settle" "$work/idle-reference" 2>>"$work/bare.err" \
      >>"$work/bare.txt" && return 0
  done
  return 0
}
start_window() {
  local attempt
  for attempt in 1 2; do
    "$work/startup-probe" "Orvex Start" "$settle" "$reference" 2>>"$work/window.err" \
      >>"$work/window.txt" && return 0
  done
  return 0
}
# A first start of each fills the system's caches.
start_orvex && start_bare && start_window && : >"$work/orvex.txt" && : >"$work/bare.txt" &&
  : >"$work/window.txt"
for i in $(seq 1 "$runs"); do
  if ((i % 2)); then
    start_orvex && start_bare && start_window
  else
    start_window && start_bare && start_orvex
  fi
done

report() {
  local label=$1 column=$2 unit=$3 scale=$4 other=$5 name=$6
  read -r om omin omax < <(stats "$work/orvex.txt" "$column")
  read -r bm bmin bmax < <(stats "$work/$other.txt" "$column")
  awk -v l="$label" -v u="$unit" -v s="$scale" -v om="$om" -v omin="$omin" -v omax="$omax" \
    -v bm="$bm" -v bmin="$bmin" -v bmax="$bmax" -v n="$name" 'BEGIN {
      printf "%-26s orvex-start %6.1f %s (%.1f-%.1f)  %s %6.1f %s (%.1f-%.1f)  ratio %.2f\n",
        l, om / s, u, omin / s, omax / s, n, bm / s, u, bmin / s, bmax / s, om / bm }'
}
count=$(wc -l <"$work/orvex.txt")
echo "Medians of $count starts each (smallest-largest), alternating, on Xvfb $DISPLAY:"
for other in bare window; do
  name="bare Qt"
  [[ $other == window ]] && name="main window alone"
  report "main window mapped" 1 ms 1 "$other" "$name"
  report "first paint on display" 2 ms 1 "$other" "$name"
  report "CPU time until the paint" 4 ms 1 "$other" "$name"
  report "resident ${settle} ms later" 3 MiB 1024 "$other" "$name"
done
echo "Goal: resident memory at most 1.3 times the bare program's; first paint and CPU time at"
echo "most 1.15 times the main window alone's."
if [[ "$count" -lt "$runs" ]]; then
  echo "Only $count of $runs starts of orvex-start reported:" >&2
  sort -u "$work/orvex.err" >&2
fi
