#!/usr/bin/env bash
# The DNS-SD the print queues' tests' driverless printers announce themselves on: a private
# system bus (dbus-daemon) and an avahi-daemon on it, started once for the whole test run
# and stopped by their own process ids.
#   dnssd-daemons.sh start DIR   writes DIR/state: "bus=ADDRESS", or "unavailable=REASON"
#   dnssd-daemons.sh stop DIR
# avahi keeps its pid file in /run whatever it is told, so only one runs on a machine: when
# one of the machine's own runs, its system bus is used and nothing is started.
set -u
command=${1:?start or stop}
dir=${2:?a folder for the daemons}
mkdir -p "$dir"
state=$dir/state

alive() { [ -n "${1:-}" ] && kill -0 "$1" 2>/dev/null; }

stop_ours() {
  for daemon in avahi dbus; do
    local file=$dir/$daemon.pid
    [ -f "$file" ] || continue
    local pid
    pid=$(cat "$file")
    # Only a process this script started: its command line names this folder or it is the
    # avahi-daemon it recorded, whose title avahi rewrites.
    if alive "$pid" && grep -qa -e "$dir" -e 'avahi-daemon' "/proc/$pid/cmdline" 2>/dev/null; then
      kill "$pid"
      for _ in $(seq 50); do alive "$pid" || break; sleep 0.1; done
      alive "$pid" && kill -9 "$pid"
    fi
    rm -f "$file"
  done
}

unavailable() {
  echo "unavailable=$1" > "$state"
  exit 0
}

start() {
  stop_ours
  rm -f "$state"
  for tool in dbus-daemon avahi-daemon ippeveprinter; do
    command -v "$tool" >/dev/null 2>&1 \
      || unavailable "$tool is not installed (make deps installs dbus-daemon, avahi-daemon, cups-ipp-utils)"
  done
  local running
  running=$(cat /run/avahi-daemon/pid 2>/dev/null || true)
  if alive "$running"; then
    [ -S /run/dbus/system_bus_socket ] \
      || unavailable "an avahi-daemon runs here (pid $running) but not on the system bus"
    echo "bus=unix:path=/run/dbus/system_bus_socket" > "$state"
    exit 0
  fi
  local socket=$dir/bus.socket
  rm -f "$socket"
  cat > "$dir/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
  cat > "$dir/avahi.conf" <<CONF
[server]
use-ipv4=yes
use-ipv6=no
enable-dbus=yes
[wide-area]
enable-wide-area=no
[publish]
publish-addresses=no
publish-hinfo=no
publish-workstation=no
CONF
  setsid dbus-daemon --config-file="$dir/bus.conf" --nofork >"$dir/dbus.log" 2>&1 </dev/null &
  echo $! > "$dir/dbus.pid"
  for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
  [ -S "$socket" ] || { stop_ours; unavailable "the private dbus-daemon did not start: $(tail -c 300 "$dir/dbus.log")"; }
  DBUS_SYSTEM_BUS_ADDRESS="unix:path=$socket" setsid avahi-daemon --no-chroot --no-drop-root --no-rlimits \
    -f "$dir/avahi.conf" >"$dir/avahi.log" 2>&1 </dev/null &
  echo $! > "$dir/avahi.pid"
  for _ in $(seq 100); do
    [ -S /run/avahi-daemon/socket ] && alive "$(cat "$dir/avahi.pid")" && break
    sleep 0.1
  done
  if ! alive "$(cat "$dir/avahi.pid")"; then
    stop_ours
    unavailable "avahi-daemon did not start: $(tail -c 300 "$dir/avahi.log" | tr '\n' ' ')"
  fi
  echo "bus=unix:path=$socket" > "$state"
}

case $command in
  start) start ;;
  stop) stop_ours; rm -f "$state" ;;
  *) echo "dnssd-daemons.sh: start or stop" >&2; exit 2 ;;
esac
