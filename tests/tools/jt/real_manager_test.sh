#!/usr/bin/env bash
# jt against a real systemd user manager, started for a throwaway user that exists only inside
# this test's private mount namespace: copies of /etc/passwd and /etc/group with the user added
# are bound over the real ones there, a tmpfs over /run/systemd (with /run/systemd/system, so the
# manager believes the system booted with systemd) hides the machine's, a listener on
# /run/systemd/journal/socket reads the manager's messages, and the manager runs in cgroups of
# its own, handed to the user, with its own XDG_RUNTIME_DIR. Nothing of the machine's /etc, its
# units or its user managers changes. Exit 77 (skipped) with the reason where the manager cannot
# start here.
#   real_manager_test.sh PROGRAM_DIR   (the folder with the built jt and CfFavExport)
set -euo pipefail
program_dir=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
skip() {
  echo "SKIP: $*"
  exit 77
}
fail() {
  echo "FAIL: $*" >&2
  if [[ -n ${work-} ]]; then
    echo "--- the manager's last messages:" >&2
    tail -n 20 "$work/journal" "$work/manager.out" >&2 2>/dev/null || true
  fi
  exit 1
}

if [[ -z ${ORVEX_REAL_MANAGER_NAMESPACE-} ]]; then
  [[ $(id -u) -eq 0 ]] || skip "needs root for a private mount namespace and a throwaway user"
  for tool in unshare setpriv python3 systemctl; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
  done
  [[ -x /usr/lib/systemd/systemd ]] || skip "systemd is not installed"
  unshare --mount --propagation private true 2>/dev/null ||
    skip "no private mount namespace can be made here"
  # Everything the namespace holds goes with it when the test ends.
  ORVEX_REAL_MANAGER_NAMESPACE=1 exec unshare --mount --propagation private -- "$0" "$@"
fi

unset TZ JT_SYSTEMCTL JT_AT JT_ATD_PIDFILE JT_WAKEALARM JT_TOOL_TIMEOUT_MS
work=$(mktemp -d /tmp/orvex-real-manager.XXXXXX)
chmod 0755 "$work"
cgroup_name=$(basename "$work")
cgroups=()
manager=
listener=

cleanup() {
  local status=$?
  if [[ -n $manager ]]; then
    kill -TERM "$manager" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$manager" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$manager" 2>/dev/null || true
  fi
  # Whatever the manager started and left is ended, then its cgroups go, innermost first.
  for cgroup in "${cgroups[@]}"; do
    for procs in $(find "$cgroup" -name cgroup.procs 2>/dev/null); do
      xargs -r kill -KILL <"$procs" 2>/dev/null || true
    done
  done
  for cgroup in "${cgroups[@]}"; do
    for _ in $(seq 50); do
      find "$cgroup" -depth -type d -exec rmdir {} + 2>/dev/null || true
      [[ -d $cgroup ]] || break
      sleep 0.1
    done
    [[ ! -d $cgroup ]] || echo "cgroup left: $cgroup" >&2
  done
  [[ -n $listener ]] && kill "$listener" 2>/dev/null
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
# A test stopped from outside cleans up too.
trap 'exit 143' TERM INT HUP

# --- the throwaway user, known only inside this namespace ---------------------------------------
uid=
for candidate in $(seq 61100 61999); do
  if ! cut -d: -f3 /etc/passwd | grep -qx "$candidate" && ! cut -d: -f3 /etc/group | grep -qx "$candidate"; then
    uid=$candidate
    break
  fi
done
[[ -n $uid ]] || skip "no free UID for a throwaway user"
user=orvexjt$uid
home=$work/home
runtime=$work/runtime
cp /etc/passwd "$work/passwd" && cp /etc/group "$work/group"
echo "$user:x:$uid:$uid:Orvex Start jt test:$home:/bin/sh" >>"$work/passwd"
echo "$user:x:$uid:" >>"$work/group"
chmod 0644 "$work/passwd" "$work/group"
mount --bind "$work/passwd" /etc/passwd
mount --bind "$work/group" /etc/group
mkdir -p "$home" "$runtime" "$work/bin" "$work/Orvex Start/inf" "$work/guide" "$work/logs"
chown "$uid:$uid" "$home" "$runtime" "$work/Orvex Start" "$work/guide" "$work/logs"
chmod 0700 "$runtime"
# The user runs copies: the build folder need not be open to it.
cp "$program_dir/jt" "$program_dir/CfFavExport" "$work/bin/"

# --- /run/systemd of the namespace, with a listener on the journal's socket ---------------------
mount -t tmpfs -o mode=0755 orvex-run-systemd /run/systemd
mkdir -p /run/systemd/system /run/systemd/journal
python3 "$here/journal_listener.py" /run/systemd/journal/socket "$work/journal" &
listener=$!
for _ in $(seq 100); do [[ -S /run/systemd/journal/socket ]] && break; sleep 0.05; done
[[ -S /run/systemd/journal/socket ]] || fail "the journal listener did not start"

# --- cgroups of its own in each mounted hierarchy, handed to the user ---------------------------
for hierarchy in /sys/fs/cgroup /sys/fs/cgroup/*/; do
  hierarchy=${hierarchy%/}
  [[ -e $hierarchy/cgroup.procs ]] || continue
  mkdir "$hierarchy/$cgroup_name" 2>/dev/null || continue
  cgroups+=("$hierarchy/$cgroup_name")
  # A v1 cpuset takes tasks only with its CPUs and memory nodes set.
  for setting in cpuset.cpus cpuset.mems; do
    [[ -e $hierarchy/$setting ]] && cat "$hierarchy/$setting" >"$hierarchy/$cgroup_name/$setting"
  done
  chown -R "$uid:$uid" "$hierarchy/$cgroup_name"
done
[[ ${#cgroups[@]} -gt 0 ]] || skip "no cgroup hierarchy takes a cgroup of the test's own"

as_user() {
  setpriv --reuid="$uid" --regid="$uid" --clear-groups -- env -i HOME="$home" USER="$user" \
    LOGNAME="$user" SHELL=/bin/sh PATH=/usr/local/bin:/usr/bin:/bin XDG_RUNTIME_DIR="$runtime" \
    "$@"
}

# --- the user manager ---------------------------------------------------------------------------
(
  for cgroup in "${cgroups[@]}"; do echo "$BASHPID" >"$cgroup/cgroup.procs" 2>/dev/null || true; done
  # A user manager logs to the console unless told otherwise: here to the listener.
  # It ends with the test, however the test ends.
  exec setpriv --reuid="$uid" --regid="$uid" --clear-groups --pdeathsig KILL -- env -i \
    HOME="$home" USER="$user" LOGNAME="$user" SHELL=/bin/sh PATH=/usr/local/bin:/usr/bin:/bin \
    XDG_RUNTIME_DIR="$runtime" SYSTEMD_LOG_TARGET=journal /usr/lib/systemd/systemd --user
) >"$work/manager.out" 2>&1 &
manager=$!
state=
for _ in $(seq 300); do
  kill -0 "$manager" 2>/dev/null || break
  state=$(as_user systemctl --user is-system-running 2>/dev/null || true)
  [[ $state == running || $state == degraded ]] && break
  sleep 0.1
done
if [[ $state != running && $state != degraded ]]; then
  skip "the user manager does not start here (state: ${state:-none}): $(tail -n 3 "$work/manager.out" | tr '\n' ' ')"
fi

# --- a job for the next minute: listed, fired with its arguments and folder, then gone ---------
# The app records what it was started with.
app=$work/Orvex\ Start/orvex-start
cat >"$app" <<APP
#!/bin/sh
pwd > '$work/logs/app.cwd'
for a in "\$@"; do printf '%s\\n' "\$a"; done > '$work/logs/app.argv'
APP
chmod 0755 "$app"
job_line() { # NAME STARTEPOCH SYSTEMREQUIRED
  printf 'jt.exe /sj applicationname="%s"/sj workingdirectory="%s" parameters="/sched %s" ' \
    "$app" "$work/Orvex Start" /data/inf/task.inf
  printf 'DeleteWhenDone=1 SystemRequired=%s /ctj disabled=0 type=once startdate=%s starttime=%s ' \
    "$3" "$(date -d "@$2" +%m/%d/%Y)" "$(date -d "@$2" +%H:%M)"
  printf '/sc "tv" "pw" /saj %s\n' "$1"
}
units=$home/.config/systemd/user
# At least 15 s ahead, so that the registration is done before the minute comes.
fires_at=$((($(date +%s) + 15 + 59) / 60 * 60))
job=$(date -d "@$fires_at" +%y%m%d_%H%M00)~News~Next_minute.job
job_line "$job" "$fires_at" 0 | as_user "$work/bin/jt" >"$work/logs/jt.out" 2>&1 ||
  fail "jt refused the job: $(cat "$work/logs/jt.out")"
[[ ! -s $work/logs/jt.out ]] || fail "jt said: $(cat "$work/logs/jt.out")"
timer=$(cd "$units" && ls orvex-job-*.timer)
as_user systemctl --user list-timers --all --no-pager >"$work/logs/timers"
grep -q "$timer" "$work/logs/timers" || fail "list-timers does not list $timer: $(cat "$work/logs/timers")"

# --- a job that asks to wake the PC: the manager refuses the wake timer, jt rewrites it ---------
wake_job=$(date -d "@$((fires_at + 86400))" +%y%m%d_%H%M00)~News~Wake.job
job_line "$wake_job" $((fires_at + 86400)) 1 | as_user "$work/bin/jt" >"$work/logs/wake.out" 2>&1 ||
  fail "jt refused the wake job: $(cat "$work/logs/wake.out")"
grep -q "will not wake the PC: " "$work/logs/wake.out" || fail "no notice: $(cat "$work/logs/wake.out")"
wake_timer=$(cd "$units" && grep -L "^Unit=${timer%.timer}.service" orvex-job-*.timer)
grep -q WakeSystem "$units/$wake_timer" && fail "the wake timer was not rewritten"
as_user systemctl --user is-active --quiet "$wake_timer" || fail "$wake_timer is not active"
grep -q "Failed to enter waiting state: " "$work/journal" ||
  fail "the manager did not say why it refused the wake timer"

# --- the guide's timer from CfFavExport --install-timer: its grab runs under the manager -------
cat >"$work/bin/grab.sh" <<'GRAB'
#!/bin/sh
start=$(date -u -d tomorrow +%Y%m%d)
cat <<XML
<?xml version="1.0" encoding="UTF-8"?>
<tv><channel id="news.test"><display-name>News</display-name></channel>
<programme start="${start}200000 +0000" stop="${start}210000 +0000" channel="news.test"><title>Real Grab</title></programme></tv>
XML
GRAB
chmod 0755 "$work/bin/grab.sh"
as_user "$work/bin/CfFavExport" --set-grabber "$work/bin/grab.sh" -cf:"$work/guide" >/dev/null
as_user "$work/bin/CfFavExport" --install-timer -cf:"$work/guide" >"$work/logs/guide.out" 2>&1 ||
  fail "--install-timer: $(cat "$work/logs/guide.out")"
guide_timer=$(cd "$units" && ls orvex-guide-*.timer)
as_user systemctl --user is-active --quiet "$guide_timer" || fail "$guide_timer is not active"
# Its calendar is daily with a random delay of minutes: its service is started as the timer does.
as_user systemctl --user start "${guide_timer%.timer}.service" ||
  fail "the grab failed under the manager"
as_user "$work/bin/CfFavExport" --list-channels -cf:"$work/guide" | grep -q news.test ||
  fail "the grab imported nothing"

# --- the next-minute job fires ------------------------------------------------------------------
for _ in $(seq $((($fires_at - $(date +%s) + 30) * 10))); do
  [[ -s $work/logs/app.argv ]] && break
  sleep 0.1
done
[[ -s $work/logs/app.argv ]] || fail "the job did not fire at $(date -d "@$fires_at" +%H:%M)"
# jt hands the program its parameters text as written, in one argument.
[[ $(cat "$work/logs/app.argv") == '/sched /data/inf/task.inf' ]] ||
  fail "the app's arguments: $(cat "$work/logs/app.argv")"
[[ $(cat "$work/logs/app.cwd") == "$work/Orvex Start" ]] || fail "the app's folder: $(cat "$work/logs/app.cwd")"
# The job ran once and took its units and job file with it.
for _ in $(seq 100); do
  [[ ! -e $units/$timer && ! -e $home/.local/share/orvex-start/tasks/$job ]] && break
  sleep 0.1
done
[[ ! -e $units/$timer && ! -e ${units}/${timer%.timer}.service ]] || fail "the job's units are left"
[[ ! -e $home/.local/share/orvex-start/tasks/$job ]] || fail "the job file is left"
as_user systemctl --user list-timers --all --no-pager | grep -q "$timer" && fail "$timer is still listed"
echo "The manager refused the wake timer: $(grep -m 1 "Failed to enter waiting state: " "$work/journal")"
echo "jt: $(cat "$work/logs/wake.out")"
echo "PASS"
