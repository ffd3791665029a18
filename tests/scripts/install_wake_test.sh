#!/usr/bin/env bash
# scripts/install-wake.sh into a temporary root with a stand-in systemctl, its wake-alarm helper
# against a temporary folder standing in for /sys/class/rtc/rtc0, its polkit rule in duktape
# (polkitd's own JavaScript engine) with a stand-in polkit object, and systemd-analyze verify of
# every unit and drop-in it installs. Nothing here sets a real alarm or installs into the system.
set -euo pipefail
repo=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# --- the install into a temporary root ---------------------------------------------------------
root=$work/root
mkdir -p "$root/etc" "$work/bin"
cat >"$root/etc/passwd" <<'PASSWD'
root:x:0:0:root:/root:/bin/bash
daemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin
Debian-gdm:x:110:117:Gnome Display Manager:/var/lib/gdm3:/bin/false
viewer:x:1000:1000:Viewer:/home/viewer:/bin/bash
guest:x:1001:1001:Guest:/home/guest:/bin/bash
above:x:60001:60001:Beyond UID_MAX:/home/above:/bin/bash
nobody:x:65534:65534:nobody:/nonexistent:/usr/sbin/nologin
PASSWD
printf 'UID_MIN\t\t\t 1000\nUID_MAX\t\t\t60000\n' >"$root/etc/login.defs"
cat >"$work/bin/systemctl" <<STANDIN
#!/bin/sh
echo "\$*" >>"$work/systemctl.calls"
[ "\$1" = --version ] && echo "systemd \$STANDIN_SYSTEMD (\$STANDIN_SYSTEMD.1-1)" && exit 0
exit 0
STANDIN
chmod +x "$work/bin/systemctl"
export PATH=$work/bin:$PATH

STANDIN_SYSTEMD=252 "$repo/scripts/install-wake.sh" --root "$root" >"$work/install.out"
helper=$root/usr/local/libexec/orvex-wake-alarm
unit=$root/etc/systemd/system/orvex-wake@.service
rule=$root/etc/polkit-1/rules.d/50-orvex-wake.rules
[[ -x $helper ]] || fail "no helper"
[[ $(stat -c %a "$helper") == 755 && $(stat -c %a "$unit") == 644 && $(stat -c %a "$rule") == 644 ]] ||
  fail "modes: $(stat -c '%a %n' "$helper" "$unit" "$rule")"
cmp -s "$helper" "$repo/scripts/wake/orvex-wake-alarm" || fail "helper differs"
grep -qx 'ExecStart=/usr/local/libexec/orvex-wake-alarm %i' "$unit" || fail "unit's ExecStart"
find "$root" -perm /6000 | grep -q . && fail "a setuid or setgid file"

drop_ins=$(cd "$root/etc/systemd/system" && ls -d user@*.service.d | tr '\n' ' ')
[[ $drop_ins == "user@1000.service.d user@1001.service.d " ]] || fail "drop-ins for: $drop_ins"
for uid in 1000 1001; do
  settings=$(grep -v '^#' "$root/etc/systemd/system/user@$uid.service.d/50-orvex-wake-alarm.conf")
  [[ $settings == $'[Service]\nAmbientCapabilities=CAP_WAKE_ALARM' ]] ||
    fail "drop-in of $uid holds more than the capability: $settings"
done
[[ $(cat "$work/systemctl.calls") == --version ]] || fail "systemctl asked for more: $(cat "$work/systemctl.calls")"

# --- systemd-analyze verify of every unit and drop-in, in the temporary root -------------------
if command -v systemd-analyze >/dev/null && [[ -d /usr/lib/systemd/system ]]; then
  # The system's own units, so that user@.service and the targets they need are found there.
  mkdir -p "$root/usr/lib/systemd"
  cp -a /usr/lib/systemd/system "$root/usr/lib/systemd/"
  printf '#!/bin/sh\n' >"$root/usr/lib/systemd/systemd" && chmod +x "$root/usr/lib/systemd/systemd"
  [[ -e $root/lib ]] || ln -s usr/lib "$root/lib"
  report=$(cd "$work" && systemd-analyze verify --man=no --root="$root" \
    orvex-wake@1135454820.service orvex-wake@clear.service user@1000.service user@1001.service 2>&1) ||
    fail "systemd-analyze verify: $report"
  # Unknown keys are only warned about: any word from it is a fault.
  [[ -z $report ]] || fail "systemd-analyze verify: $report"
else
  echo "SKIP: systemd-analyze verify (systemd-analyze is not installed)"
fi

# systemd 254 and later do it themselves: no drop-ins.
root254=$work/root254
mkdir -p "$root254/etc" && cp "$root/etc/passwd" "$root/etc/login.defs" "$root254/etc/"
STANDIN_SYSTEMD=254 "$repo/scripts/install-wake.sh" --root "$root254" >/dev/null
[[ -x $root254/usr/local/libexec/orvex-wake-alarm ]] || fail "no helper on 254"
ls -d "$root254"/etc/systemd/system/user@* >/dev/null 2>&1 && fail "drop-ins on systemd 254"

# --user puts the named users in a group of their own, once each; an unknown one changes nothing.
printf 'root:x:0:\nviewer:x:1000:\nguest:x:1001:\naudio:x:29:guest\n' >"$root/etc/group"
cp "$root/etc/group" "$work/group.before"
for bad in nosuchuser -viewer; do
  if STANDIN_SYSTEMD=252 "$repo/scripts/install-wake.sh" --root "$root" --user viewer --user "$bad" \
    >/dev/null 2>"$work/user.err"; then
    fail "--user $bad was taken"
  fi
  grep -q "No such user: $bad" "$work/user.err" || fail "--user $bad: $(cat "$work/user.err")"
  cmp -s "$root/etc/group" "$work/group.before" || fail "--user $bad changed the groups"
done
STANDIN_SYSTEMD=252 "$repo/scripts/install-wake.sh" --root "$root" --user viewer --user guest \
  >"$work/user.out"
STANDIN_SYSTEMD=252 "$repo/scripts/install-wake.sh" --root "$root" --user viewer >/dev/null
[[ $(grep '^orvex-wake:' "$root/etc/group" | cut -d: -f4) == viewer,guest ]] ||
  fail "the group: $(grep '^orvex-wake:' "$root/etc/group")"
gid=$(grep '^orvex-wake:' "$root/etc/group" | cut -d: -f3)
((gid < 1000)) || fail "not a system group: $gid"
[[ $(grep -v '^orvex-wake:' "$root/etc/group") == $(cat "$work/group.before") ]] ||
  fail "other groups changed: $(cat "$root/etc/group")"
[[ $(id -u) -eq 0 ]] || echo "(groupadd --root needs root: run as root)"

# The uninstall removes what the install made and nothing of the administrator's.
echo '[Service]' >"$root/etc/systemd/system/user@1000.service.d/10-admin.conf"
STANDIN_SYSTEMD=252 "$repo/scripts/install-wake.sh" --uninstall --root "$root" >/dev/null
[[ ! -e $helper && ! -e $unit && ! -e $rule ]] || fail "helper, unit or rule left"
cmp -s "$root/etc/group" "$work/group.before" || fail "the group is left: $(cat "$root/etc/group")"
[[ ! -e $root/etc/systemd/system/user@1001.service.d ]] || fail "drop-in folder left"
[[ -f $root/etc/systemd/system/user@1000.service.d/10-admin.conf ]] || fail "admin's drop-in gone"
[[ ! -e $root/etc/systemd/system/user@1000.service.d/50-orvex-wake-alarm.conf ]] || fail "drop-in left"

# --- the helper against a stand-in /sys/class/rtc/rtc0 ------------------------------------------
rtc=$work/rtc0
mkdir -p "$rtc"
export ORVEX_WAKE_RTC=$rtc ORVEX_WAKE_ADJTIME=$work/adjtime
printf '0.0 0 0.0\n0\nUTC\n' >"$ORVEX_WAKE_ADJTIME"
helper=$repo/scripts/wake/orvex-wake-alarm
now=$(date +%s)
soon=$((now + 3600))
for bad in "" abc -5 0 0123 "1;id" '$(id)' 1e9 " $soon" "$soon " 1234567890123 $((now - 60)) \
  $((now + 366 * 24 * 3600)); do
  echo untouched >"$rtc/wakealarm"
  if "$helper" "$bad" 2>/dev/null; then fail "helper took \"$bad\""; fi
  [[ $(cat "$rtc/wakealarm") == untouched ]] || fail "helper wrote for \"$bad\""
done
echo untouched >"$rtc/wakealarm"
if "$helper" 2>/dev/null || "$helper" "$soon" "$soon" 2>/dev/null; then fail "argument count"; fi
[[ $(cat "$rtc/wakealarm") == untouched ]] || fail "helper wrote for a wrong argument count"

# Clear, then set: a pipe in place of the sysfs file shows each write in order.
rm "$rtc/wakealarm" && mkfifo "$rtc/wakealarm"
expect_writes() {
  local wanted=$1
  shift
  # Two writes are read; a helper that writes fewer fails here after the timeout, not hangs.
  (timeout 10 cat "$rtc/wakealarm"; timeout 10 cat "$rtc/wakealarm") >"$work/writes" &
  local reader=$!
  timeout 10 "$helper" "$@" >/dev/null || fail "helper refused $*"
  if [[ $1 == clear ]]; then timeout 10 sh -c "echo >'$rtc/wakealarm'" || true; fi
  wait "$reader" || true
  [[ $(tr '\n' ' ' <"$work/writes") == "$wanted" ]] || fail "writes for $*: $(cat "$work/writes")"
}
expect_writes "0 $soon " "$soon"
expect_writes "0  " clear
# A real-time clock that keeps local time gets the local time.
printf '0.0 0 0.0\n0\nLOCAL\n' >"$ORVEX_WAKE_ADJTIME"
TZ=UTC-3 expect_writes "0 $((soon + 3 * 3600)) " "$soon"
TZ=UTC+5 expect_writes "0 $((soon - 5 * 3600)) " "$soon"
# Nobody corrects such a clock while the PC is off: across a change to summer time and back it
# still holds the offset of the moment the alarm is written (Berlin: +0100 in winter, +0200 in
# summer). 2026-03-28 12:00 UTC is winter, a day later summer; 2026-10-24 summer, 2 days later
# winter.
berlin=CET-1CEST,M3.5.0,M10.5.0/3
spring=1774699200
TZ=$berlin ORVEX_WAKE_NOW=$spring expect_writes "0 $((spring + 86400 + 3600)) " $((spring + 86400))
autumn=1792843200
TZ=$berlin ORVEX_WAKE_NOW=$autumn expect_writes "0 $((autumn + 172800 + 7200)) " $((autumn + 172800))
rm "$rtc/wakealarm"
if "$helper" "$soon" 2>/dev/null; then fail "helper succeeded without a wake alarm"; fi

# A refused request leaves its reason, readable by all, where the program looks for it.
export RUNTIME_DIRECTORY=$work/run-orvex-wake
mkdir -p "$RUNTIME_DIRECTORY"
(umask 077 && "$helper" "$soon" 2>/dev/null) && fail "helper succeeded without a wake alarm"
[[ $(cat "$RUNTIME_DIRECTORY/$soon.failure") == "this PC has no wake-capable clock ($rtc/wakealarm is missing)" ]] ||
  fail "the reason left: $(cat "$RUNTIME_DIRECTORY/$soon.failure")"
[[ $(stat -c %a "$RUNTIME_DIRECTORY/$soon.failure") == 644 ]] || fail "the reason is not readable by all"
"$helper" $((now - 60)) 2>/dev/null && fail "helper took a past time"
[[ $(cat "$RUNTIME_DIRECTORY/$((now - 60)).failure") == "the time has passed: $((now - 60))" ]] ||
  fail "the reason of a past time: $(cat "$RUNTIME_DIRECTORY/$((now - 60)).failure")"
"$helper" '../x' 2>/dev/null && fail "helper took ../x"
[[ $(ls "$RUNTIME_DIRECTORY" | wc -l) == 2 ]] || fail "a reason for a request that is no instance: $(ls "$RUNTIME_DIRECTORY")"
mkdir -p "$rtc" && echo untouched >"$rtc/wakealarm"
"$helper" "$soon" >/dev/null || fail "helper refused $soon"
[[ ! -e $RUNTIME_DIRECTORY/$soon.failure ]] || fail "the reason stays after a request that worked"
unset RUNTIME_DIRECTORY

# --- the polkit rule ----------------------------------------------------------------------------
if command -v duk >/dev/null; then
  cat "$here/polkit_stand_in.js" "$repo/scripts/wake/50-orvex-wake.rules" \
    "$here/polkit_rule_cases.js" >"$work/rule-test.js"
  verdict=$(duk "$work/rule-test.js") || fail "the rule does not run in duktape: $verdict"
  [[ $verdict == "polkit rule: all cases passed" ]] || fail "$verdict"
else
  echo "SKIP: the polkit rule (duk, from the duktape package, is not installed)"
fi
echo "PASS"
