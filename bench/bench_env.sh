# Sourced by the bench scripts: a private home for the programs they start, and a virtual
# display of their own.

# HOME and the XDG folders inside the temporary folder $1, so nothing of the user's is read.
use_private_home() {
  local name
  for name in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_RUNTIME_DIR; do
    mkdir -p "$1/$name" && chmod 700 "$1/$name"
    export "$name=$1/$name"
  done
}

# Starts Xvfb on the display BENCH_DISPLAY (a number, with or without its colon) if set, else on
# the first free display from a random one, waits until it takes connections and exports DISPLAY;
# its pid is left in xvfb for the caller's clean-up.
start_xvfb() {
  local display=${BENCH_DISPLAY:-$((90 + RANDOM % 100))}
  display=${display#:}
  while [[ -z "${BENCH_DISPLAY:-}" && (-e "/tmp/.X11-unix/X$display" || -e "/tmp/.X$display-lock") ]]; do
    display=$((display + 1))
  done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [[ -e "/tmp/.X11-unix/X$display" ]] && break; sleep 0.1; done
  if [[ ! -e "/tmp/.X11-unix/X$display" ]]; then
    echo "Xvfb did not start on :$display (is the display taken?)" >&2
    return 1
  fi
  # The display takes connections a moment after its socket appears.
  sleep 0.5
  export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
}

# A temporary folder in work and a clean-up on exit that ends the Xvfb of start_xvfb, if one was
# started, and removes the folder.
use_work_folder() {
  work=$(mktemp -d)
  xvfb=
  trap 'if [[ -n "$xvfb" ]]; then kill "$xvfb" 2>/dev/null; fi; wait 2>/dev/null || true; rm -rf "$work"' EXIT
}

# Column $2 of the file $1: median, then the smallest and the largest value.
stats() {
  sort -n -k"$2" "$1" | awk -v c="$2" '{v[NR] = $c}
    END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR]}'
}
