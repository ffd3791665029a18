#!/usr/bin/env bash
# Time of "CfFavExport --import-xmltv" for a two-week guide of 50 channels (about 30,000
# programmes, 7.9 MB) and for one 16 times its size, beside a bare parse of the same file
# ("xmllint --noout", libxml2-utils); then, at the first size, the import into the filled
# database and the export that follows. Each time is the median of RUNS runs (default 5), the
# import and the parse run by turns. Goal: the import at most 2 times the bare parse, at both
# sizes (so linear in the size of the guide). Run after a build:
#   bench/cffavexport_import.sh [build/OrvexStart]
set -euo pipefail
program_dir=$(realpath "${1:-$(dirname "$0")/../build/OrvexStart}")
tool="$program_dir/CfFavExport"
runs=${RUNS:-5}
# shellcheck source=bench/bench_env.sh
source "$(dirname "$0")/bench_env.sh"
use_work_folder
command -v xmllint >/dev/null || { echo "xmllint is missing (libxml2-utils)" >&2; exit 1; }

seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}

# One size: "import parse" seconds, one pair of runs a line, then the medians and their ratio.
measure() {
  local factor=$1 guide="$work/guide-$1.xml" times="$work/times-$1"
  "$tool" --make-sample "$guide" --days 14 --channels $((50 * factor)) >/dev/null
  local programmes size
  programmes=$(grep -c '<programme ' "$guide")
  size=$(du -h "$guide" | cut -f1)
  : >"$times"
  for _ in $(seq "$runs"); do
    rm -rf "$work/db"
    "$tool" --add-favourite 'Tom, Jerry*' "-cf:$work/db" >/dev/null 2>&1 || true
    echo "$(seconds "$tool" --import-xmltv "$guide" "-cf:$work/db") $(seconds xmllint --noout "$guide")" \
      >>"$times"
  done
  read -r import _ _ <<<"$(stats "$times" 1)"
  read -r parse _ _ <<<"$(stats "$times" 2)"
  echo "${factor}x: $((50 * factor)) channels, $programmes programmes, $size: import $import s," \
    "xmllint --noout $parse s: $(awk -v i="$import" -v p="$parse" 'BEGIN { printf "%.2f", i / p }')x" \
    "(median of $runs)"
}

measure 1
measure 16
guide="$work/guide-1.xml"
rm -rf "$work/db"
"$tool" --add-favourite 'Tom, Jerry*' "-cf:$work/db" >/dev/null 2>&1 || true
"$tool" --import-xmltv "$guide" "-cf:$work/db" >/dev/null
echo "Import into the filled one:     $(seconds "$tool" --import-xmltv "$guide" "-cf:$work/db") s"
echo "Export of the favourites:       $(seconds "$tool" "-cf:$work/db" "-wc:$work") s" \
  "($(wc -l <"$work/CfFavExport.txt") lines)"
echo "Goal: the import at most 2x xmllint --noout at 1x and at 16x"
