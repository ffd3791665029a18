#!/usr/bin/env bash
# Lets scheduled recordings wake the PC. Run once as root:
#   scripts/install-wake.sh               install
#   scripts/install-wake.sh --user NAME   also for NAME with nobody logged in (repeatable)
#   scripts/install-wake.sh --uninstall   remove everything it installed
#   --root DIR                            install into DIR instead of / (for tests; nothing
#                                         is reloaded or started then)
# It installs
#   - on systemd before 254, a drop-in for the user manager of each human user (UID_MIN to
#     UID_MAX of /etc/login.defs) that gives it CAP_WAKE_ALARM, as systemd 254 and later give
#     it to local human users' managers; timers with WakeSystem=true then wake the PC from
#     suspend to RAM (not from hibernation: that is the RTC alarm's, as for the power-off).
#     Nothing broader than that one capability.
#   - the wake-alarm helper for the power-off and the hibernation:
#     /usr/local/libexec/orvex-wake-alarm, which writes /sys/class/rtc/rtc0/wakealarm, the unit
#     template orvex-wake@.service that runs it once per request, and a polkit rule that lets
#     the active local user start exactly those units. Nothing else runs as root.
#   - with --user: the group orvex-wake with the named users in it, which the same polkit rule
#     allows, in a session or not (a program started by a user timer runs in none), to start
#     those units, and logind's power-off and hibernation, also while a program blocks them
#     ("Shutdown (forced)" and the hibernation after a recording ignore such programs). Not
#     their -multiple-sessions forms: while another user is logged in, the PC stays on.
set -euo pipefail
source_folder=$(cd "$(dirname "$0")/wake" && pwd)
root=/
uninstall=false
users_to_add=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --uninstall) uninstall=true ;;
    --user)
      [[ $# -ge 2 && -n $2 ]] || { echo "--user needs a user name" >&2; exit 2; }
      users_to_add+=("$2")
      shift
      ;;
    --root)
      [[ $# -ge 2 ]] || { echo "--root needs a folder" >&2; exit 2; }
      root=$2
      shift
      ;;
    *)
      echo "usage: $0 [--user NAME]... [--uninstall] [--root DIR]" >&2
      exit 2
      ;;
  esac
  shift
done
root=${root%/}
live=false
[[ -z $root ]] && live=true
if $live && [[ $(id -u) -ne 0 ]]; then
  echo "Run this as root (sudo $0)." >&2
  exit 1
fi

helper=$root/usr/local/libexec/orvex-wake-alarm
unit=$root/etc/systemd/system/orvex-wake@.service
rule=$root/etc/polkit-1/rules.d/50-orvex-wake.rules
drop_in_name=50-orvex-wake-alarm.conf
# The polkit rule names the same group.
group=orvex-wake
# groupadd, gpasswd and groupdel change the files of the root they are given.
account_root=()
$live || account_root=(--root "$root")

group_exists() {
  if $live; then getent group "$group" >/dev/null; else grep -q "^$group:" "$root/etc/group" 2>/dev/null; fi
}
user_exists() {
  if $live; then
    getent passwd "$1" >/dev/null
  else
    awk -F: -v name="$1" '$1 == name { found = 1 } END { exit !found }' "$root/etc/passwd" 2>/dev/null
  fi
}

reload() {
  if $live; then systemctl daemon-reload; fi
}

if $uninstall; then
  [[ ${#users_to_add[@]} -eq 0 ]] || { echo "--user does not go with --uninstall" >&2; exit 2; }
  rm -f "$helper" "$unit" "$rule"
  if group_exists; then groupdel "${account_root[@]}" "$group"; fi
  for drop_in in "$root"/etc/systemd/system/user@*.service.d/"$drop_in_name"; do
    [[ -e $drop_in ]] || continue
    rm -f "$drop_in"
    rmdir --ignore-fail-on-non-empty "$(dirname "$drop_in")"
  done
  reload
  echo "Removed the wake-up helper, its polkit rule, the group $group and the user managers'"
  echo "CAP_WAKE_ALARM."
  echo "An alarm set before stays until it rings or the next power-off without the program."
  exit 0
fi

if ! command -v systemctl >/dev/null; then
  echo "systemd is needed: its timers and units do the waking." >&2
  exit 1
fi
version=$(systemctl --version | sed -n '1s/^systemd \([0-9]*\).*/\1/p')
[[ -n $version ]] || { echo "Cannot tell the systemd version." >&2; exit 1; }

# The human users, as login.defs and systemd count them.
login_defs_value() {
  local value
  value=$(sed -n "s/^[[:space:]]*$1[[:space:]]\+\([0-9]\+\).*/\1/p" "$root/etc/login.defs" \
    2>/dev/null | tail -n 1)
  echo "${value:-$2}"
}
human_uids() {
  local uid_min uid_max
  uid_min=$(login_defs_value UID_MIN 1000)
  uid_max=$(login_defs_value UID_MAX 60000)
  if $live; then getent passwd; else cat "$root/etc/passwd" 2>/dev/null || true; fi |
    awk -F: -v min="$uid_min" -v max="$uid_max" '$3 >= min && $3 <= max { print $3 }' | sort -un
}

for name in "${users_to_add[@]}"; do
  [[ $name =~ ^[A-Za-z_][A-Za-z0-9_.-]*\$?$ ]] && user_exists "$name" ||
    { echo "No such user: $name" >&2; exit 2; }
done

install -D -m 0755 "$source_folder/orvex-wake-alarm" "$helper"
install -D -m 0644 "$source_folder/orvex-wake@.service" "$unit"
install -D -m 0644 "$source_folder/50-orvex-wake.rules" "$rule"
echo "Installed the wake-up helper: $helper, ${unit#"$root"}, ${rule#"$root"}."

if [[ ${#users_to_add[@]} -gt 0 ]]; then
  group_exists || groupadd "${account_root[@]}" --system "$group"
  for name in "${users_to_add[@]}"; do gpasswd "${account_root[@]}" -a "$name" "$group" >/dev/null; done
  echo "Put ${users_to_add[*]} in the group $group: with nobody logged in, their programs may set"
  echo "the wake alarm, power the PC off and hibernate it. It takes effect when each user's"
  echo "manager starts anew (log out and in, or: systemctl restart user@UID.service)."
fi

users=()
if ((version < 254)); then
  for uid in $(human_uids); do
    folder=$root/etc/systemd/system/user@$uid.service.d
    mkdir -p "$folder"
    cat >"$folder/$drop_in_name" <<'DROPIN'
# Installed by Orvex Start's scripts/install-wake.sh: this user's service manager may set wake
# alarms, so that its timers with WakeSystem=true wake the PC from suspend to RAM, as systemd 254
# and later allow it for local human users.
[Service]
AmbientCapabilities=CAP_WAKE_ALARM
DROPIN
    chmod 0644 "$folder/$drop_in_name"
    users+=("$uid")
  done
  if [[ ${#users[@]} -eq 0 ]]; then
    echo "No human users found; run this again after adding one."
  else
    echo "Gave the user managers of UIDs ${users[*]} CAP_WAKE_ALARM (systemd $version)."
    echo "It takes effect when each user's manager starts anew: log out and in, or restart."
    echo "Run this again after adding a user."
  fi
else
  echo "systemd $version gives local human users' managers CAP_WAKE_ALARM by itself."
fi
reload

if $live && command -v systemd-analyze >/dev/null; then
  check=("$(basename "$unit" | sed 's/@/@1/')")
  for uid in "${users[@]}"; do check+=("user@$uid.service"); done
  systemd-analyze verify --man=no "${check[@]}" || echo "systemd-analyze found a problem above."
fi
echo "After a power-off the user's timers run once the user's manager runs: enable"
echo "automatic login, or keep it running with: loginctl enable-linger USER (and run this"
echo "again with --user USER, so that its programs may power off and wake the PC unattended)."
