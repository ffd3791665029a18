#!/usr/bin/env bash
# The desktop install into a home of its own: the program folder, the menu entry and the icon;
# an update keeps the user's settings; the uninstall leaves the program folder.
set -euo pipefail
repo=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/share XDG_VIDEOS_DIR=$home/Videos
fail() { echo "FAIL: $*" >&2; exit 1; }

folder="$home/My Programs/Orvex Start"
"$repo/scripts/install-desktop.sh" "$folder" >/dev/null

entry=$XDG_DATA_HOME/applications/orvex-start.desktop
[[ -x "$folder/orvex-start" ]] || fail "no program in $folder"
[[ -x "$folder/OrvexRec" && -x "$folder/jt" ]] || fail "no stand-in tools"
[[ -f "$folder/manual/manual.htm" ]] || fail "no manual"
[[ -f "$XDG_DATA_HOME/icons/hicolor/scalable/apps/orvex-start.svg" ]] || fail "no icon"
grep -qx "Exec=\"$folder/orvex-start\"" "$entry" || fail "Exec line: $(grep Exec "$entry")"
grep -qx "Icon=orvex-start" "$entry" || fail "Icon line"
[[ -x "$folder/OrvexGuide" ]] || fail "no TV guide"
grep -qx "Exec=\"$folder/OrvexGuide\"" "$entry" || fail "guide action: $(grep -A2 'Action guide' "$entry")"
grep -qx "Name=TV Guide" "$entry" || fail "guide action's name"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi
grep -q "RecordingTool=$folder/OrvexRec" "$folder/Orvex Start.ini" || fail "first settings"
[[ -d "$home/Videos/Orvex Start" ]] || fail "no recordings folder"

# The user's own files survive an update.
printf '[Settings]\r\nPathMpg=/srv/tv\r\n' >"$folder/Orvex Start.ini"
echo "journal" >"$folder/Orvex Start.log"
mkdir -p "$folder/inf" && echo "task" >"$folder/inf/a.inf"
echo "[PRESETS]" >"$folder/Orvex.ini"
rm "$folder/manual/manual.htm"
"$repo/scripts/install-desktop.sh" "$folder" >/dev/null
grep -q "PathMpg=/srv/tv" "$folder/Orvex Start.ini" || fail "settings replaced"
[[ "$(cat "$folder/Orvex Start.log")" == journal ]] || fail "journal replaced"
[[ -f "$folder/inf/a.inf" ]] || fail "task files lost"
[[ "$(cat "$folder/Orvex.ini")" == "[PRESETS]" ]] || fail "tool settings replaced"
[[ -f "$folder/manual/manual.htm" ]] || fail "manual not renewed"

"$repo/scripts/install-desktop.sh" --uninstall >/dev/null
[[ ! -e "$entry" ]] || fail "entry left"
[[ -x "$folder/orvex-start" ]] || fail "program folder removed"

# A folder the Exec line cannot carry is refused before anything is copied.
if "$repo/scripts/install-desktop.sh" "$home/a\$b" >/dev/null 2>&1; then fail "odd folder taken"; fi
[[ ! -e "$home/a\$b" ]] || fail "odd folder made"
echo "PASS"
