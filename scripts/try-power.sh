#!/usr/bin/env bash
# Starts Orvex Start as scripts/run.sh does, but against a stand-in logind on a private message bus,
# so that the exit actions, the shutdown countdown and the sleep inhibitor can be tried on a machine
# that must stay on: the stand-in lists the program's inhibitor and refuses every power-off and
# hibernation. What the program asks of it is printed here.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh default

logind=build/tests/platform/fake_logind
addressFile=$(mktemp)
dbus-daemon --session --nofork --print-address >"$addressFile" &
bus=$!
trap 'kill "$bus" 2>/dev/null || true; rm -f "$addressFile"' EXIT
for _ in $(seq 100); do [[ -s "$addressFile" ]] && break; sleep 0.1; done
address=$(head -n 1 "$addressFile")

# Every system-bus client started from here, the program included, reaches the stand-in.
export DBUS_SYSTEM_BUS_ADDRESS=$address
"$logind" > >(sed -u 's/^/stand-in logind: /') &
logind_pid=$!
trap 'kill "$logind_pid" "$bus" 2>/dev/null || true; rm -f "$addressFile"' EXIT
sleep 0.5
echo "The program's inhibitor: DBUS_SYSTEM_BUS_ADDRESS='$address' systemd-inhibit --list"
scripts/run.sh
