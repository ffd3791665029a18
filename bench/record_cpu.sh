#!/usr/bin/env bash
# CPU that Orvex Start itself uses while a recording runs and nothing else happens: a scheduled
# start records 30 s through the stand-in OrvexRec; the program's own user+system time is read
# from /proc over 20 s of it. Goal: under 1% of one core. Run after a build:
#   bench/record_cpu.sh [build/OrvexStart]
set -euo pipefail
program_dir=$(realpath "${1:-$(dirname "$0")/../build/OrvexStart}")
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

folder="$work/Orvex Start"
mkdir -p "$folder/inf" "$work/rec" "$work/home"
cp "$program_dir"/{orvex-start,OrvexRec,Orvex.ini} "$folder/"
printf '[Settings]\r\nPathMpg=%s\r\nExitModeSched=1\r\n[Orvex]\r\nRecordingTool=%s\r\n' \
  "$work/rec" "$folder/OrvexRec" >"$folder/Orvex Start.ini"
now=$(date +%Y%m%d%H%M)
info="$folder/inf/${now:2:6}_${now:8:4}00~News_1~Bench.inf"
printf '%s\r\n' "-pNews 1 -limit:30 -startr:$work/rec/bench.mpg" 0 0 0 Bench 0 0 "" \
  "${now:0:4}" "${now:4:2}" "${now:6:2}" "${now:8:2}" "${now:10:2}" "${now:8:2}:${now:10:2}" 30 \
  >"$info"

HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=offscreen \
  "$folder/orvex-start" /sched "$info" >/dev/null 2>&1 &
pid=$!
sleep 5
ticks_per_second=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(cpu)
sleep 20
after=$(cpu)
percent=$(awk -v t=$((after - before)) -v hz="$ticks_per_second" 'BEGIN {printf "%.2f", t * 100 / (hz * 20)}')
echo "orvex-start used ${percent}% of one core over 20 s of a recording (goal: under 1%)"
wait "$pid" || true
