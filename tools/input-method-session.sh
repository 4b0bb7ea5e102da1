#!/usr/bin/env bash
# Runs a command in a Japanese desktop session of its own: a private X server, session bus and
# ibus daemon with mozc, which starts in hiragana mode, under LANG=ja_JP.UTF-8 from the locale
# folder given. mozc_server will not run for root, so under root the session and the command
# run as the unprivileged user 65534 with a fresh home of their own.
#   tools/input-method-session.sh LOCALE_FOLDER COMMAND [ARGUMENT...]
# Exit 77 (skipped) only when a tool needed is not installed, no X server can start here, or
# the unprivileged user cannot read the build.
set -u

if [ "${1:-}" = "--inside" ]; then
  shift
  pids=()
  cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
  }
  trap cleanup EXIT
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$HOME/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$HOME/display" ] && break; sleep 0.1; done
  [ -s "$HOME/display" ] || { echo "skipped: Xvfb could not start"; exit 77; }
  export DISPLAY=:$(cat "$HOME/display")
  ibus-daemon --panel=disable --config=disable --emoji-extension=disable >"$HOME/ibus.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    ibus list-engine 2>/dev/null | grep -q 'mozc-jp' && break
    sleep 0.1
  done
  ibus engine mozc-jp >/dev/null 2>&1
  [ "$(ibus engine 2>/dev/null)" = "mozc-jp" ] || { echo "FAIL: ibus did not take mozc"; cat "$HOME/ibus.log"; exit 1; }
  IBUS_ADDRESS=$(ibus address 2>/dev/null)
  export IBUS_ADDRESS QT_IM_MODULE=ibus QT_QPA_PLATFORM=xcb
  "$@"
  exit $?
fi

locales=$1
shift
source "$(dirname "$0")/skip-without.sh"
skip_without Xvfb xdotool ibus-daemon ibus dbus-run-session setpriv
[ -e /usr/share/ibus/component/mozc.xml ] || { echo "skipped: ibus-mozc is not installed"; exit 77; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.config/mozc"
# mozc's ibus engine, as its package describes it, set to start in hiragana mode.
cat >"$home/.config/mozc/ibus_config.textproto" <<'EOF'
engines {
  name: "mozc-jp"
  longname: "Mozc"
  layout: "default"
  layout_variant: ""
  layout_option: ""
  rank: 80
}
active_on_launch: True
EOF
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$home"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
  for path in "$0" "$1" "$locales/ja_JP.UTF-8/LC_CTYPE"; do
    # A clone in a folder private to root (such as /root) keeps that user out: there the
    # input method cannot serve the test at all.
    if ! "${as_user[@]}" test -r "$path"; then
      echo "skipped: user 65534 cannot read $path; build in a folder every user can read"
      exit 77
    fi
  done
fi
# The session's environment is its own: nothing of the caller's desktop or bus leaks in, but
# the sanitizers' settings of a sanitized build.
"${as_user[@]}" env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin TMPDIR="$home" \
  LANG=ja_JP.UTF-8 LOCPATH="$locales" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
  dbus-run-session -- "$0" --inside "$@"
