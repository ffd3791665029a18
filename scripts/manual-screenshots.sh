#!/usr/bin/env bash
# Takes the manual's screenshots of the built program on a virtual display (Xvfb) and writes
# them as small PNG files into docs/manual/images/ (or the folder given). The program runs in a
# copy of build/OrvexStart/ with its own home folder, so nothing of the user's is touched, and
# with an xdg-open that opens nothing.
#   scripts/manual-screenshots.sh [OUTPUT_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=${1:-$root/docs/manual/images}
program_folder=$root/build/OrvexStart
[[ -x "$program_folder/orvex-start" ]] || { echo "Build first: $program_folder/orvex-start" >&2; exit 1; }
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "Missing $tool: scripts/install-deps.sh installs it" >&2; exit 1; }
done
mkdir -p "$out"

work=$(mktemp -d)
xvfb=""
program=""
cleanup() {
  [[ -n "$program" ]] && kill -TERM "$program" 2>/dev/null && wait "$program" 2>/dev/null
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The program folder as a new user has it after choosing the stand-in recording tool.
cp -r "$program_folder" "$work/Orvex Start"
folder="$work/Orvex Start"
rm -f "$folder/Orvex Start.ini" "$folder/Orvex Start.log"
# The program folder's Orvex.ini holds the developer's own channels; the manual shows the shipped.
cp "$root/tools/OrvexRec/Orvex.ini" "$folder/Orvex.ini"
mkdir -p "$work/recordings" "$work/home" "$work/bin"
# The sample guide's favourites fill the favourites window; the LCD option without a parallel
# port brings up the emulated front panel.
CFFAVEXPORT="$folder/CfFavExport" scripts/make-sample-guide.sh "$work/guide" >/dev/null
printf '[Settings]\r\nPathMpg=%s\r\nClickfinder=1\r\nPathCfDb=%s\r\nUseLCD=1\r\n[Orvex]\r\nRecordingTool=%s\r\n' \
  "$work/recordings" "$work/guide" "$folder/OrvexRec" >"$folder/Orvex Start.ini"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
# A job tool that only writes the job file: the screenshots register nothing with the scheduler.
cat >"$folder/jt" <<'EOF'
#!/bin/sh
read -r line
mkdir -p "$XDG_DATA_HOME/orvex-start/tasks"
echo job >"$XDG_DATA_HOME/orvex-start/tasks/${line##* /saj }"
EOF
chmod +x "$folder/jt"

display=:$((120 + RANDOM % 100))
while [[ -e "/tmp/.X11-unix/X${display#:}" || -e "/tmp/.X${display#:}-lock" ]]; do display=:$((${display#:} + 1)); done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 100); do [[ -e "/tmp/.X11-unix/X${display#:}" ]] && break; sleep 0.1; done

HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share \
  XDG_RUNTIME_DIR=$work/home PATH=$work/bin:$PATH "$folder/orvex-start" >/dev/null 2>&1 &
program=$!

window_of() { xdotool search --sync --onlyvisible --name "$1" | head -1; }

# Screenshots are kept small: at most 256 colours, which the flat window colours allow.
shoot() {
  local window=$1 name=$2
  import -window "$window" "$work/shot.png"
  convert "$work/shot.png" -strip -colors 256 "PNG8:$out/$name"
  echo "$out/$name"
}

main=$(window_of '^Orvex Start$')
sleep 1.5
shoot "$main" main-window.png
import -window "$main" "$work/main.png"
convert "$work/main.png" -crop x30+0+0 +repage -strip -colors 256 "PNG8:$out/toolbar.png"
echo "$out/toolbar.png"

xdotool windowfocus --sync "$main"
xdotool key F5
settings=$(window_of '^Settings$')
sleep 1
shoot "$settings" settings.png
xdotool windowunmap --sync "$settings"

panel=$(window_of '^Front panel \(emulated\)$')
sleep 0.5
shoot "$panel" emulated-panel.png

# The first two programmes after the divider scheduled, so that the list shows tasks and their
# dots (the sample guide's programmes follow each other closely, so the second overlaps).
xdotool windowfocus --sync "$main"
xdotool key F4
favourites=$(window_of '^Favourites$')
sleep 1.5
for row in 1 2; do
  xdotool windowfocus --sync "$favourites"
  xdotool key Home
  for _ in $(seq "$row"); do xdotool key Down; done
  xdotool key F2
  sleep 1
done
sleep 0.5
shoot "$favourites" favourites.png
