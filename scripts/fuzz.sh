#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (preset "fuzz": clang, ASan, UBSan) and runs each for a
# fixed time from its seeds, several at once. A crash, a broken property, a hang or a leak
# fails the run; the input that caused it is printed with the command that replays it.
#   scripts/fuzz.sh [seconds per target, default 30]
# FUZZ_JOBS sets how many targets run at once (default: the number of cores, at most 4).
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
cores=$(nproc)
jobs=${FUZZ_JOBS:-$((cores < 4 ? cores : 4))}

scripts/install-deps.sh --fuzz || exit 1
cmake --preset fuzz >/dev/null && cmake --build --preset fuzz || exit 1

binaries=build-fuzz/fuzz
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -t targets < <(find "$binaries" -maxdepth 1 -name '*_fuzzer' -type f -perm -u+x -printf '%f\n' | sort)
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "no fuzz targets in $binaries" >&2
  exit 1
fi

# The targets that read whole files get inputs as large as the guides that once broke the
# import (100,000 nested elements, 90,000 attributes: their seeds); the others keep libFuzzer's
# 4,096 bytes, which their seeds do not exceed.
max_len() {
  case $1 in
    xmltv_fuzzer | export_file_fuzzer) echo 1048576 ;;
    *) echo 4096 ;;
  esac
}

# One target: its seeds stay as they are; what it finds goes into a scratch corpus.
run_target() {
  local name=$1
  mkdir -p "$work/$name/corpus" "$work/$name/found"
  "$binaries/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$(max_len "$name")" \
    -artifact_prefix="$work/$name/found/" -print_final_stats=1 \
    "$work/$name/corpus" "fuzz/corpus/$name" >"$work/$name/log" 2>&1
  echo $? >"$work/$name/status"
}
export -f run_target max_len
export binaries work seconds
# A smaller quarantine keeps several targets at once within a CI machine's memory.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=64}

start=$(date +%s)
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target {}'
elapsed=$(($(date +%s) - start))

failed=0
for name in "${targets[@]}"; do
  status=$(cat "$work/$name/status" 2>/dev/null || echo 1)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name/log" | grep -o '[0-9]*$')
  if [[ "$status" == 0 ]]; then
    printf '%-28s ok, %s inputs in %s s\n' "$name" "${runs:-?}" "$seconds"
    continue
  fi
  failed=1
  echo "==== $name FAILED (exit $status); its log ends:"
  tail -n 60 "$work/$name/log"
  for input in "$work/$name"/found/*; do
    [[ -e "$input" ]] || continue
    kept="fuzz-failures/$name-$(basename "$input")"
    mkdir -p fuzz-failures && cp "$input" "$kept"
    echo "---- reproducer: $kept ($(stat -c %s "$input") bytes), replay with:"
    echo "     $binaries/$name $kept"
    echo "---- its bytes (base64):"
    base64 "$input" | head -c 8192
    echo
  done
done
echo "fuzzing: ${#targets[@]} targets, $seconds s each, $jobs at a time, $elapsed s in all"
exit $failed
