#!/usr/bin/env bash
# Memory of Orvex Start over a long run with the LCD on: the real program drives the emulated
# front panel (the LCD, the LED and the status screen at every tick) for a fixed time, and its
# resident memory is printed at the start, once a minute and at the end. Goal: no growth after
# the first minute. Every folder is a temporary one; the program is ended with SIGTERM.
# Run after a build:
#   bench/lcd_soak.sh [--xvfb] [--seconds N] [build/OrvexStart]     (default 180 s)
set -euo pipefail

use_xvfb=0
seconds=180
while [[ $# -gt 0 ]]; do
  case "$1" in
    --xvfb) use_xvfb=1; shift ;;
    --seconds) seconds=$2; shift 2 ;;
    *) break ;;
  esac
done
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/bench_env.sh
source "$here/bench_env.sh"
program_dir=$(realpath "${1:-$here/../build/OrvexStart}")
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

folder="$work/Orvex Start"
mkdir -p "$folder/inf" "$work/rec"
cp "$program_dir"/{orvex-start,OrvexRec,Orvex.ini} "$folder/"
# No parallel port has base address 0, so the emulated panel takes the LCD and the LED.
printf '[Settings]\r\nPathMpg=%s\r\nUseLCD=1\r\nUseLED=1\r\nLCDPort=0\r\n[Orvex]\r\nRecordingTool=%s\r\n' \
  "$work/rec" "$folder/OrvexRec" >"$folder/Orvex Start.ini"
use_private_home "$work"
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent/orvex-no-system-bus

if [[ $use_xvfb -eq 1 ]]; then
  start_xvfb
  pids+=("$xvfb")
else
  export QT_QPA_PLATFORM=offscreen
fi

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

(cd "$folder" && exec ./orvex-start) >"$work/orvex.out" 2>&1 &
orvex=$!
pids+=("$orvex")
sleep 5
if ! kill -0 "$orvex" 2>/dev/null; then
  echo "orvex-start ended at once:" >&2
  cat "$work/orvex.out" >&2
  exit 1
fi

start_kb=$(rss_kb "$orvex")
echo "resident memory of orvex-start with the LCD on, over ${seconds} s"
printf '  start        %8d kB\n' "$start_kb"
first_minute_kb=
elapsed=0
while [[ $elapsed -lt $seconds ]]; do
  step=$((seconds - elapsed < 60 ? seconds - elapsed : 60))
  sleep "$step"
  elapsed=$((elapsed + step))
  if ! kill -0 "$orvex" 2>/dev/null; then
    echo "orvex-start ended after ${elapsed} s" >&2
    exit 1
  fi
  now_kb=$(rss_kb "$orvex")
  [[ -z "$first_minute_kb" ]] && first_minute_kb=$now_kb
  printf '  %4d s       %8d kB\n' "$elapsed" "$now_kb"
done
end_kb=$(rss_kb "$orvex")
printf '  end          %8d kB   (%+d kB since the start, %+d kB since the first minute; goal: 0 after the first minute)\n' \
  "$end_kb" $((end_kb - start_kb)) $((end_kb - first_minute_kb))

kill -TERM "$orvex"
wait "$orvex" || true
