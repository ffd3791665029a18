#!/usr/bin/env bash
# Installs Orvex Start for the current user: copies the built program folder to a folder the
# user may write (the program keeps its settings, journal and task files beside itself), and
# adds the desktop entry and the icon to the application menu. Nothing needs root.
#   scripts/install-desktop.sh [FOLDER]      install or update (default: ~/OrvexStart)
#   scripts/install-desktop.sh --uninstall   remove the menu entry and the icon; the program
#                                            folder with its settings and recordings stays
# An update replaces the program, its tools and the manual, and keeps the user's files.
# ORVEX_PROGRAM_DIR names another built program folder than build/OrvexStart/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
data_home=${XDG_DATA_HOME:-$HOME/.local/share}
entry=$data_home/applications/orvex-start.desktop
icon=$data_home/icons/hicolor/scalable/apps/orvex-start.svg

refresh_menu() {
  if command -v update-desktop-database >/dev/null; then
    update-desktop-database -q "$data_home/applications" || true
  fi
}

if [[ "${1:-}" == "--uninstall" ]]; then
  rm -f "$entry" "$icon"
  refresh_menu
  echo "Removed the menu entry and the icon. The program folder was left as it is."
  exit 0
fi

folder=${1:-$HOME/OrvexStart}
case "$folder" in
  /*) ;;
  *) folder=$(pwd)/$folder ;;
esac
# The desktop entry's Exec line cannot carry these without escapes some menus get wrong.
if [[ "$folder" =~ [\"\`\$\\%] ]]; then
  echo "Choose a folder without \" \` \$ \\ or % in its path: $folder" >&2
  exit 1
fi

build=${ORVEX_PROGRAM_DIR:-$root/build/OrvexStart}
if [[ ! -x "$build/orvex-start" || ! -f "$build/manual/manual.htm" ]]; then
  [[ -n "${ORVEX_PROGRAM_DIR:-}" ]] && { echo "Not a built program folder: $build" >&2; exit 1; }
  scripts/build.sh default
fi

# What the user and the program write there; an update never replaces these.
user_files=("Orvex Start.ini" "Orvex Start.log" "Profiles.ini" "inf" "Orvex.ini"
  "MbmReadData.ini" "CfFavExport.txt")
is_user_file() {
  local name=$1 kept
  for kept in "${user_files[@]}"; do [[ "$name" == "$kept" ]] && return 0; done
  return 1
}

mkdir -p "$folder"
first_install=1
[[ -f "$folder/Orvex Start.ini" ]] && first_install=0
for path in "$build"/*; do
  name=$(basename "$path")
  if is_user_file "$name"; then
    # The stand-in tool's channel list comes along once; later the user's edits stay.
    [[ "$name" == "Orvex.ini" && ! -e "$folder/$name" ]] && cp -p "$path" "$folder/$name"
    continue
  fi
  rm -rf "${folder:?}/$name"
  cp -pR "$path" "$folder/$name"
done

if [[ $first_install -eq 1 ]]; then
  # Ready to record at once: the stand-in recording tool and a recordings folder.
  videos=${XDG_VIDEOS_DIR:-$HOME/Videos}
  recordings="$videos/Orvex Start"
  mkdir -p "$recordings"
  printf '[Settings]\r\nPathMpg=%s\r\n[Orvex]\r\nRecordingTool=%s\r\n' \
    "$recordings" "$folder/OrvexRec" >"$folder/Orvex Start.ini"
  echo "Recordings go to $recordings; choose the real recording tool in Settings (F5)."
fi

mkdir -p "$(dirname "$entry")" "$(dirname "$icon")"
cp "$root/desktop/orvex-start.svg" "$icon"
# The guide's action opens the TV guide on the guide folder of the program's settings.
sed -e "s|@EXEC@|\"$folder/orvex-start\"|" -e "s|@GUIDE_EXEC@|\"$folder/OrvexGuide\"|" \
  -e "s|@FOLDER@|$folder|" \
  "$root/desktop/orvex-start.desktop.in" >"$entry.new"
mv "$entry.new" "$entry"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi
refresh_menu

echo "Installed Orvex Start in $folder"
echo "Menu entry: $entry (its action \"TV Guide\" opens the guide)"
