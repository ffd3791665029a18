#!/usr/bin/env bash
# Installs what is missing, builds, prepares the program folder build/OrvexStart/ and starts
# Orvex Start from it. Without a display it runs on a virtual one (Xvfb) and saves a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/install-deps.sh
# Only the program folder: the tests are the second README command's business.
scripts/build.sh default program

folder="$root/build/OrvexStart"
settings="$folder/Orvex Start.ini"
recordings="$root/build/recordings"
guide="$root/build/guide"
mkdir -p "$recordings"
# The sample guide's programmes start at the current hour, so it is made anew on every start.
scripts/make-sample-guide.sh "$guide"
if [[ ! -f "$settings" ]]; then
  # A ready first start: the stand-in recording tool, a recordings folder and the sample guide
  # with its favourites.
  printf '[Settings]\r\nPathMpg=%s\r\nPathCfDb=%s\r\nClickfinder=1\r\n[Orvex]\r\nRecordingTool=%s\r\n' \
    "$recordings" "$guide" "$folder/OrvexRec" >"$settings"
  echo "Prepared $settings: recording tool $folder/OrvexRec, recordings in $recordings," \
    "TV guide in $guide"
fi

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$folder/orvex-start"
fi

display=:$((90 + RANDOM % 100))
while [[ -e "/tmp/.X11-unix/X${display#:}" ]]; do display=:$((${display#:} + 1)); done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 100); do [[ -e "/tmp/.X11-unix/X${display#:}" ]] && break; sleep 0.1; done

echo "No display found: Orvex Start runs on the virtual display $DISPLAY (Xvfb)."
"$folder/orvex-start" &
program=$!
trap 'kill -TERM "$program" 2>/dev/null || true; wait "$program" 2>/dev/null; kill "$xvfb" 2>/dev/null || true' EXIT INT TERM
sleep 4
screenshot="$root/build/screenshot-main-window.png"
if import -display "$DISPLAY" -window "Orvex Start" "$screenshot" 2>/dev/null ||
  import -display "$DISPLAY" -window root "$screenshot" 2>/dev/null; then
  echo "Screenshot of the main window: $screenshot"
fi
echo "Press Ctrl+C to close the program."
wait "$program"
