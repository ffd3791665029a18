#!/usr/bin/env bash
# Time of "CfFavExport --import-xmltv" for a two-week guide of 50 channels (about 30,000
# programmes), into a new database and again into the filled one, and of the export that
# follows. Goal: each import under 3 s. Run after a build:
#   bench/cffavexport_import.sh [build/OrvexStart]
set -euo pipefail
program_dir=$(realpath "${1:-$(dirname "$0")/../build/OrvexStart}")
tool="$program_dir/CfFavExport"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$tool" --make-sample "$work/guide.xml" --days 14 --channels 50
programmes=$(grep -c '<programme ' "$work/guide.xml")
size=$(du -h "$work/guide.xml" | cut -f1)
echo "Guide: 50 channels, 14 days, $programmes programmes, $size of XMLTV"

seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", e - s }'
}
"$tool" --add-favourite 'Tom, Jerry*' "-cf:$work/db" 2>/dev/null || true
echo "Import into an empty database: $(seconds "$tool" --import-xmltv "$work/guide.xml" "-cf:$work/db") s"
echo "Import into the filled one:     $(seconds "$tool" --import-xmltv "$work/guide.xml" "-cf:$work/db") s"
echo "Export of the favourites:       $(seconds "$tool" "-cf:$work/db" "-wc:$work") s" \
  "($(wc -l <"$work/CfFavExport.txt") lines)"
