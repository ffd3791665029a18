#!/usr/bin/env bash
# CPU of OrvexRec recording a live HTTP stream, beside the plain tools doing the same in the
# same run, on a stream served on the loopback address at its own pace:
#   Copy (the stream as it comes) beside `curl -o` of the same stream      goal: at most 1.5x
#   DVD (re-encoding) beside the same ffmpeg command alone                  goal: at most 1.05x
# The CPU is user+system time of each command and its children. Run after a build:
#   bench/stream_record_cpu.sh [build/OrvexStart] [seconds]
set -euo pipefail
program_dir=$(realpath "${1:-$(dirname "$0")/../build/OrvexStart}")
seconds=${2:-30}
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT

# 10 s of a broadcast-like stream (720x576 MPEG-2 at 6 Mbit/s and MP2 audio), served in a loop.
ffmpeg -hide_banner -loglevel error -f lavfi -i testsrc2=size=720x576:rate=25 \
  -f lavfi -i sine=frequency=440:sample_rate=48000 -t 10 -c:v mpeg2video -b:v 6000k \
  -maxrate 6000k -bufsize 1835k -c:a mp2 -b:a 224k -f mpegts "$work/stream.ts"

cat >"$work/serve.py" <<'PY'
import http.server, socketserver, sys, time
data = open(sys.argv[1], 'rb').read()
rate = len(data) / 10.0
class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.0'
    def do_GET(self):
        self.send_response(200)
        self.send_header('Content-Type', 'video/mp2t')
        self.end_headers()
        start, sent = time.time(), 0
        try:
            while True:
                # Whole runs of TS packets, as a tuner sends them, not a trickle of bytes.
                due = int((time.time() - start) * rate) - sent
                if due < 70 * 188:
                    time.sleep(0.01)
                    continue
                offset = sent % len(data)
                chunk = data[offset:offset + min(due, 65536, len(data) - offset)]
                self.wfile.write(chunk)
                sent += len(chunk)
        except (BrokenPipeError, ConnectionResetError):
            pass
    def log_message(self, *args):
        pass
class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
server = Server(('127.0.0.1', 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
PY
python3 "$work/serve.py" "$work/stream.ts" >"$work/port" &
server=$!
until [ -s "$work/port" ]; do sleep 0.1; done
read -r port <"$work/port"
url="http://127.0.0.1:$port/live"

mkdir -p "$work/tool"
cp "$program_dir/OrvexRec" "$work/tool/"
printf '[PRESETS]\nLive=%s\n[DVD]\nWidth=720\nHeight=576\nVideoBitrate=6000k\nAudioBitrate=224k\n' \
  "$url" >"$work/tool/Orvex.ini"
export XDG_RUNTIME_DIR="$work"

# Runs the commands given as strings side by side; prints each one's CPU seconds.
cat >"$work/measure.py" <<'PY'
import os, resource, subprocess, sys, time
def cpu(ru): return ru.ru_utime + ru.ru_stime
procs = [subprocess.Popen(command, shell=True) for command in sys.argv[1:]]
for p in procs:
    _, status, usage = os.wait4(p.pid, 0)
    print('%.3f' % cpu(usage))
PY
# wait4 reports a child's own use; each command runs in a shell of its own so that its
# children (ffmpeg under OrvexRec) are counted with it.
measure() { python3 "$work/measure.py" "$@"; }

ffmpeg_in="-hide_banner -nostats -loglevel warning -y -rw_timeout 10000000 -i $url"
encode="-map 0:v:0 -map 0:a:0? -vf scale=720:576,fps=25 -c:v mpeg2video -pix_fmt yuv420p \
-b:v 6000k -maxrate 6000k -bufsize 1835k -c:a mp2 -b:a 224k -ar 48000 -ac 2 -f vob"

echo "Recording $seconds s of a ${url} stream (6.2 Mbit/s) ..."
mapfile -t copy < <(measure \
  "exec sh -c '\"$work/tool/OrvexRec\" -pLive -limit:$seconds -startr:$work/copy.mpg'" \
  "exec sh -c 'curl -s --max-time $seconds -o $work/curl.ts $url; exit 0'")
mapfile -t encoded < <(measure \
  "exec sh -c '\"$work/tool/OrvexRec\" -pLive -profile:DVD -limit:$seconds -startr:$work/dvd.mpg'" \
  "exec sh -c 'ffmpeg $ffmpeg_in -t $seconds $encode pipe:1 >$work/ffmpeg.mpg'")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
printf 'Copy:  OrvexRec %6.2f s CPU, curl -o     %6.2f s CPU: %sx (goal: at most 1.5x)\n' \
  "${copy[0]}" "${copy[1]}" "$(ratio "${copy[0]}" "${copy[1]}")"
printf 'DVD:   OrvexRec %6.2f s CPU, ffmpeg alone %6.2f s CPU: %sx (goal: at most 1.05x)\n' \
  "${encoded[0]}" "${encoded[1]}" "$(ratio "${encoded[0]}" "${encoded[1]}")"
printf 'Bytes: OrvexRec Copy %s, curl %s\n' "$(stat -c %s "$work/copy.mpg")" \
  "$(stat -c %s "$work/curl.ts")"
