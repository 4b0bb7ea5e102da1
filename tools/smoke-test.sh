#!/usr/bin/env bash
# Starts the real program on a private X server, checks its window, takes a screenshot and
# ends it with F1. Exit 77 (skipped) only when no display server can start here.
set -u
program=$1
screenshot=$2

source "$(dirname "$0")/skip-without.sh"
skip_without Xvfb xdotool import

# Xvfb picks a free display itself and writes its number once it accepts clients, so the
# test never guesses a number another server may own. A server that has written its number
# but does not answer (seen once while many servers came and went on a loaded machine) is
# replaced by a new one. It never resets: by default the server resets when its last client
# goes, the check below among them, and a program connecting just then is turned away.
number_file=$(mktemp)
xvfb=""
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -f "$number_file"; }
trap cleanup EXIT
start_server() {
  : >"$number_file"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 300); do
    [ -s "$number_file" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  number=$(head -n 1 "$number_file")
  [ -n "$number" ] || return 1
  for _ in $(seq 50); do
    DISPLAY=":$number" xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  return 1
}
number=""
for _ in 1 2 3; do start_server && break; number=""; done
if [ -z "$number" ]; then
  echo "skipped: Xvfb could not start"
  exit 77
fi
display=":$number"

export DISPLAY=$display QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

# Prints the id of the first visible window with that exact title, waiting up to 30 s
# while the program runs.
wait_for_window() {
  local title=$1 found=""
  for _ in $(seq 300); do
    found=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
    [ -n "$found" ] && break
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  echo "$found"
}

"$program" &
app=$!
window=$(wait_for_window 'ミルテナプリント')
if [ -z "$window" ]; then
  echo "FAIL: no window titled ミルテナプリント appeared"
  kill "$app" 2>/dev/null
  exit 1
fi
sleep 0.5
import -window root "$screenshot"
echo "window $window shown; screenshot in $screenshot"
# The window carries the program's icon, from the icon laid beside the program.
if command -v xprop >/dev/null && ! xprop -id "$window" _NET_WM_ICON | grep -q '_NET_WM_ICON(CARDINAL) = '; then
  echo "FAIL: the window has no icon"
  kill "$app" 2>/dev/null
  exit 1
fi

timeout 10 xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus "$window"
xdotool key --window "$window" F1
for _ in $(seq 100); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
  echo "FAIL: F1 did not end the program"
  kill "$app"
  exit 1
fi
wait "$app"
status=$?
echo "program ended with status $status"
[ "$status" -eq 0 ] || exit 1

# Without the Japanese font the program says so in plain words and ends, instead of
# showing boxes.
fonts=$(mktemp -d)
cat >"$fonts/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>/usr/share/fonts/truetype/liberation</dir><cachedir>$fonts/cache</cachedir></fontconfig>
CONF
FONTCONFIG_FILE="$fonts/fonts.conf" "$program" &
app=$!
message=$(wait_for_window 'Miltena')
rm -rf "$fonts"
if [ -z "$message" ]; then
  echo "FAIL: no message about the missing Japanese font"
  kill "$app" 2>/dev/null
  exit 1
fi
timeout 10 xdotool windowactivate --sync "$message" >/dev/null 2>&1
xdotool key --window "$message" Return
wait "$app"
status=$?
echo "without the Japanese font: a message, then status $status"
[ "$status" -eq 1 ]
