#!/usr/bin/env bash
# CPU that Orvex Start spends reading a large settings file at start and writing it at close:
# a 5 MB "Orvex Start.ini" (the program's keys and a large section it does not know) in a fresh
# program folder. Start counts until the idle program stops using CPU; close is what SIGTERM
# costs until the process has ended. Goal: well under a second each. Run after a build:
#   bench/settings_file.sh [build/OrvexStart] [megabytes]
set -euo pipefail
program_dir=$(realpath "${1:-$(dirname "$0")/../build/OrvexStart}")
megabytes=${2:-5}
work=$(mktemp -d)
pid=
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

folder="$work/Orvex Start"
mkdir -p "$folder/inf" "$work/home"
cp "$program_dir"/orvex-start "$folder/"
ini="$folder/Orvex Start.ini"
printf '[Settings]\r\nPosLeft=500\r\nPosTop=500\r\nPathMpg=%s\r\n' "$work" >"$ini"
awk -v bytes=$((megabytes * 1024 * 1024)) 'BEGIN {
  printf "[Imported]\r\n"
  for (n = 0; written < bytes; ++n) {
    line = sprintf("Entry%07d=a value that no key of the program reads, number %d", n, n)
    printf "%s\r\n", line
    written += length(line) + 2
  }
}' >>"$ini"
# Written at the previous exit, as a settings file is.
touch -d '1 hour ago' "$ini"

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
  QT_QPA_PLATFORM=offscreen "$folder/orvex-start" >/dev/null 2>&1 &
pid=$!
# Started once the CPU count has not moved for a second (the timers cost far less than a tick).
last=-1
started=0
for _ in $(seq 1 600); do
  sleep 0.25
  now=$(cpu_ticks)
  if [[ "$now" == "$last" ]]; then
    started=$((started + 1))
    [[ $started -ge 4 ]] && break
  else
    started=0
  fi
  last=$now
done
start_ticks=$(cpu_ticks)
before_close=$(date +%s.%N)
last_ticks=$start_ticks
kill -TERM "$pid"
while [[ -e "/proc/$pid/stat" ]] && ! grep -q '^[^)]*) Z' "/proc/$pid/stat" 2>/dev/null; do
  last_ticks=$(cpu_ticks 2>/dev/null || echo "$last_ticks")
  sleep 0.02
done
after_close=$(date +%s.%N)
wait "$pid" || true
pid=
awk -v s="$start_ticks" -v c="$last_ticks" -v hz="$ticks_per_second" -v b="$before_close" \
  -v a="$after_close" -v mb="$megabytes" 'BEGIN {
  printf "%d MB settings file: start %.2f s CPU, close %.2f s CPU (%.2f s until the process ended)\n",
         mb, s / hz, (c - s) / hz, a - b
}'
