#!/usr/bin/env bash
# The build lays the tool's Orvex.ini into the program folder only where there is none: channels
# imported into it, and the user's own files beside it, outlive the next configure and build.
set -euo pipefail
repo=$1
orvexrec=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

build=$work/build
folder=$build/OrvexStart
configure() {
  cmake -S "$repo" -B "$build" -G Ninja -DORVEX_BUILD_BENCHMARKS=OFF >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; fail "configure"; }
}
build_files() {
  cmake --build "$build" --target orvexrec_ini >"$work/build.log" 2>&1 ||
    { cat "$work/build.log" >&2; fail "build"; }
}

configure
build_files
cmp -s "$repo/tools/OrvexRec/Orvex.ini" "$folder/Orvex.ini" || fail "no shipped Orvex.ini"

cp "$orvexrec" "$folder/OrvexRec"
printf '#EXTM3U\n#EXTINF:-1,Loopback News\nhttp://127.0.0.1:9/news.ts\n' >"$work/lineup.m3u"
"$folder/OrvexRec" --import-m3u "$work/lineup.m3u" >/dev/null || fail "import"
grep -q '^Loopback News=http://127.0.0.1:9/news.ts' "$folder/Orvex.ini" || fail "nothing imported"
cp "$folder/Orvex.ini" "$work/imported.ini"
printf '[Settings]\r\nPathMpg=/srv/tv\r\n' >"$folder/Orvex Start.ini"
printf '[Names]\r\nMine=x\r\n' >"$folder/Profiles.ini"

configure
build_files
cmp -s "$work/imported.ini" "$folder/Orvex.ini" || fail "the import is gone: $(head -c 300 "$folder/Orvex.ini")"
grep -q 'PathMpg=/srv/tv' "$folder/Orvex Start.ini" || fail "settings replaced"
grep -q 'Mine=x' "$folder/Profiles.ini" || fail "profiles replaced"

# A file the user deleted comes back as shipped at the next build.
rm "$folder/Orvex.ini"
build_files
cmp -s "$repo/tools/OrvexRec/Orvex.ini" "$folder/Orvex.ini" || fail "Orvex.ini not laid again"
echo "PASS"
