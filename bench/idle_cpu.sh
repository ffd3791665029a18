#!/usr/bin/env bash
# Idle cost of Orvex Start beside a bare Qt Widgets program with the same three timers
# (bench/idle_reference.cpp, built here): both run side by side, idle for 30 s, and the CPU time
# each one used is printed with the ratio. Goal: at most 1.5 times the bare program, with empty
# folders, with 1,000 job files and with 1,000 extra processes on the machine (started and ended
# here). Afterwards a job added by jt must show in the job listing within one tick (seen with
# strace when it may attach). Nothing is registered with a real scheduler: jt reaches stand-in
# scripts, and every folder is a temporary one. The program uses a fraction of a per cent of a
# core, so one run's ratio moves by about a tenth: --rounds N measures each case N times, each
# time with both programs started anew, and prints the median ratio after the rounds. Run after
# a build:
#   bench/idle_cpu.sh [--xvfb] [--seconds N] [--rounds N] [build/OrvexStart]
set -euo pipefail

use_xvfb=0
seconds=30
rounds=1
while [[ $# -gt 0 ]]; do
  case "$1" in
    --xvfb) use_xvfb=1; shift ;;
    --seconds) seconds=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    *) break ;;
  esac
done
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/bench_env.sh
source "$here/bench_env.sh"
program_dir=$(realpath "${1:-$here/../build/OrvexStart}")
work=$(mktemp -d)
pids=()
sleepers=()
cleanup() {
  for pid in "${pids[@]}" "${sleepers[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The bare program, with the compiler and Qt the build uses.
c++ -O2 -fPIC -std=c++17 $(pkg-config --cflags Qt6Widgets) "$here/idle_reference.cpp" \
  -o "$work/idle-reference" $(pkg-config --libs Qt6Widgets)

folder="$work/Orvex Start"
mkdir -p "$folder/inf" "$work/rec" "$work/bin"
cp "$program_dir"/{orvex-start,OrvexRec,Orvex.ini,jt} "$folder/"
printf '[Settings]\r\nPathMpg=%s\r\n[Orvex]\r\nRecordingTool=%s\r\n[Scheduling]\r\nUser=tv\r\nPass=pw\r\n' \
  "$work/rec" "$folder/OrvexRec" >"$folder/Orvex Start.ini"
use_private_home "$work"
tasks="$XDG_DATA_HOME/orvex-start/tasks"
mkdir -p "$tasks"
# Stand-ins for the schedulers jt would hand the job to.
for tool in systemctl at; do
  printf '#!/bin/sh\ncat >/dev/null\n' >"$work/bin/$tool" && chmod +x "$work/bin/$tool"
done
export JT_SYSTEMCTL="$work/bin/systemctl" JT_AT="$work/bin/at"

if [[ $use_xvfb -eq 1 ]]; then
  start_xvfb
  pids+=("$xvfb")
else
  export QT_QPA_PLATFORM=offscreen
fi

# Nanoseconds on a CPU of all threads of a process (schedstat), else clock ticks of its stat.
cpu_ns() {
  local total=0 value
  if [[ -r "/proc/$1/schedstat" ]]; then
    for stat in /proc/"$1"/task/*/schedstat; do
      read -r value _ <"$stat" 2>/dev/null || continue
      total=$((total + value))
    done
  else
    total=$(awk -v hz="$(getconf CLK_TCK)" '{print ($14 + $15) * 1000000000 / hz}' "/proc/$1/stat")
  fi
  echo "$total"
}

last_pid() { awk '{print $5}' /proc/loadavg; }

percent() { awk -v ns="$1" -v s="$seconds" 'BEGIN {printf "%.3f", ns / (s * 1e7)}'; }

# Measures a case in each round; the last round's program is kept running when asked to.
measure() {
  local label=$1 round
  : >"$work/ratios"
  for round in $(seq 1 "$rounds"); do
    if [[ $round -lt $rounds ]]; then
      measure_once "$label"
    else
      measure_once "$label" "${2:-}"
    fi
  done
  if [[ $rounds -gt 1 ]]; then
    read -r median smallest largest < <(stats "$work/ratios" 1)
    printf '%-22s median ratio of %s rounds %.2f (%.2f-%.2f; goal: at most 1.5)\n' \
      "$label" "$rounds" "$median" "$smallest" "$largest"
  fi
}

# Starts both programs, lets them settle, measures both over the same seconds.
measure_once() {
  local label=$1
  (cd "$folder" && exec ./orvex-start) >"$work/orvex.out" 2>&1 &
  local orvex=$!
  "$work/idle-reference" >/dev/null 2>&1 &
  local reference=$!
  pids+=("$orvex" "$reference")
  sleep 5
  local orvex_before reference_before orvex_after reference_after
  orvex_before=$(cpu_ns "$orvex")
  reference_before=$(cpu_ns "$reference")
  local pid_before
  pid_before=$(last_pid)
  sleep "$seconds"
  if ! kill -0 "$orvex" 2>/dev/null; then
    echo "$label: orvex-start ended before the measurement did" >&2
    tail -n 5 "$work/orvex.out" "$folder/Orvex Start.log" >&2
    return 1
  fi
  orvex_after=$(cpu_ns "$orvex")
  reference_after=$(cpu_ns "$reference")
  local pid_after
  pid_after=$(last_pid)
  local orvex_used=$((orvex_after - orvex_before)) reference_used=$((reference_after - reference_before))
  # Processes and threads started elsewhere meanwhile: the program looks at each new process.
  local pid_max
  pid_max=$(cat /proc/sys/kernel/pid_max)
  local new_pids=$(((pid_after - pid_before + pid_max) % pid_max))
  local ratio
  ratio=$(awk -v a="$orvex_used" -v b="$reference_used" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}')
  echo "$ratio" >>"$work/ratios"
  printf '%-22s orvex-start %s%%  bare Qt %s%%  ratio %s (goal: at most 1.5)  [%s new pids/s]\n' \
    "$label" "$(percent "$orvex_used")" "$(percent "$reference_used")" "$ratio" \
    "$(awk -v n="$new_pids" -v s="$seconds" 'BEGIN {printf "%.0f", n / s}')"
  if [[ "${2:-}" == keep ]]; then
    running_orvex=$orvex
  else
    kill "$orvex" "$reference" 2>/dev/null || true
    wait "$orvex" "$reference" 2>/dev/null || true
  fi
  kill "$reference" 2>/dev/null || true
}

echo "CPU of one core over ${seconds} s idle ($(grep -c '^[0-9]' <(ls /proc)) processes running)"
measure "empty folders"

for i in $(seq 1 1000); do
  day=$(date -d "+$((i % 300 + 1)) days" +%y%m%d)
  printf 'job\n' >"$tasks/${day}_$(printf '%02d%02d' $((i % 24)) $((i % 60)))00~News~Programme_$i.job"
done
measure "1,000 job files" keep

# A job added by jt while the program runs must be listed at the next tick. strace shows the
# names the program reads from the task folder.
attach=0
timeout 0.5 strace -qq -o /dev/null -e trace=none -p "$running_orvex" >/dev/null 2>&1 || attach=$?
if [[ $attach -eq 124 ]]; then
  strace -qq -v -e trace=getdents64 -e abbrev=none -s 256 -tt -o "$work/trace" \
    -p "$running_orvex" >/dev/null 2>&1 &
  tracer=$!
  sleep 1
  start=$(date -d "+2 days" +%m/%d/%Y)
  job="$(date -d "+2 days" +%y%m%d)_203000~News~Added_By_Jt.job"
  added=$(date +%s.%N)
  echo "jt.exe /sj applicationname=\"$folder/orvex-start\"/sj workingdirectory=\"$folder\" parameters=\"/sched $folder/inf/x.inf\" DeleteWhenDone=1 SystemRequired=1 /ctj disabled=0 type=once startdate=$start starttime=20:30 /sc \"tv\" \"pw\" /saj $job" |
    "$folder/jt"
  sleep 1.2
  kill "$tracer" 2>/dev/null || true
  wait "$tracer" 2>/dev/null || true
  seen=$(grep -m1 -F "$job" "$work/trace" | cut -d' ' -f1 || true)
  if [[ -n "$seen" ]]; then
    delay=$(awk -v a="$added" -v s="$(date -d "$seen" +%s.%N)" 'BEGIN {printf "%.2f", s - a}')
    echo "a job added by jt was read from the task folder ${delay} s later (goal: within one tick)"
  else
    echo "a job added by jt was NOT read from the task folder within 1.2 s"
  fi
else
  echo "strace cannot attach here: the jt check is left out"
fi
kill "$running_orvex" 2>/dev/null || true
wait "$running_orvex" 2>/dev/null || true
rm -f "$tasks"/*.job

for _ in $(seq 1 1000); do
  sleep 3600 &
  sleepers+=($!)
done
measure "1,000 extra processes"
