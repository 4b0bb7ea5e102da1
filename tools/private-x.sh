# Sourced by the scripts that drive the real program on a private X server.
# private_x_start [WIDTHxHEIGHT]: an Xvfb of its own (1024x768 unless given) in a fresh folder
# $work, DISPLAY set for it; returns 1 when no server could start. private_x_screen
# WIDTHxHEIGHT starts one more, of that size, and sets DISPLAY to it. A server never resets: by
# default it would when its last client goes (an xdotool call), turning away a program that
# connects just then.
# Everything started with private_x_track PID ends, and $work goes, when the script exits.
private_x_pids=()

private_x_track() { private_x_pids+=("$1"); }

private_x_cleanup() {
  for pid in "${private_x_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}

private_x_start() {
  work=$(mktemp -d)
  trap private_x_cleanup EXIT
  private_x_screen "${1:-1024x768}"
}

private_x_screen() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
  private_x_track $!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || return 1
  export DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
}

# Prints the id of the first visible window with that exact title, waiting up to 30 s.
window_of() {
  local found=""
  for _ in $(seq 3000); do
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && break
    sleep 0.01
  done
  echo "$found"
}

# Waits up to 10 s for the X input focus to be on the window. xdotool's --sync waits without
# end for a focus change that may never come, so every such call has a time limit.
focus_on() {
  for _ in $(seq 100); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
