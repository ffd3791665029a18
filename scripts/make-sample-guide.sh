#!/usr/bin/env bash
# Fills a ready guide database (tvdaten.mdb) from a generated sample XMLTV guide: programmes from
# the current hour on, on the stand-in recording tool's channels, and a few favourites that match
# some of them. Run again to move the sample on to the coming days.
#   scripts/make-sample-guide.sh [GUIDEFOLDER [DAYS]]    (defaults: build/guide, 3 days)
# CFFAVEXPORT names the tool to use (default: build/OrvexStart/CfFavExport).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=${CFFAVEXPORT:-$root/build/OrvexStart/CfFavExport}
folder=${1:-$root/build/guide}
days=${2:-3}

favourites=(
  'Tom, Jerry and Friends'
  'The "Late" Show'
  'Straßenfeger*'
  'Evening Movie*'
)

mkdir -p "$folder"
"$tool" --make-sample "$folder/sample-guide.xml" --days "$days"
"$tool" --import-xmltv "$folder/sample-guide.xml" "-cf:$folder" >/dev/null
known=$("$tool" --list-favourites "-cf:$folder")
for title in "${favourites[@]}"; do
  grep -qixF -- "$title" <<<"$known" || "$tool" --add-favourite "$title" "-cf:$folder"
done
echo "Sample guide in $folder/tvdaten.mdb: $days days from now, favourites: ${favourites[*]}"
