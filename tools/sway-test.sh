#!/usr/bin/env bash
# The real program under a tiling Wayland compositor, a headless sway of its own: through
# XWayland, as it starts on a Wayland desktop whose DISPLAY is set, and natively with
# QT_QPA_PLATFORM=wayland, the main window, the paper dialog and its template chooser, a
# message box and the position dialog each float at their own size instead of being tiled
# over the screen. The screenshots of both runs go beside the file given (-xwayland.png,
# -wayland.png). Exit 77 (skipped) only when a tool needed is not installed or the
# compositor cannot start here.
set -u
program=$1
screenshot=${2:-}

source "$(dirname "$0")/skip-without.sh"
skip_without sway swaymsg grim wtype xhost python3

# sway itself has been seen to crash on a loaded machine (a segmentation fault in the
# compositor, not in the program); a run whose compositor died is run once more, and fails
# only when the compositor dies again or the program is at fault.
compositor_crashed=75
if [ -z "${SWAY_TEST_SECOND_RUN:-}" ]; then
  SWAY_TEST_SECOND_RUN=1 "$0" "$@"
  status=$?
  [ "$status" -ne "$compositor_crashed" ] && exit "$status"
  echo "the compositor crashed; running once more"
  SWAY_TEST_SECOND_RUN=2 "$0" "$@"
  status=$?
  [ "$status" -eq "$compositor_crashed" ] && exit 1
  exit "$status"
fi

fail() {
  echo "FAIL: $*"
  if [ "$SWAY_TEST_SECOND_RUN" = 1 ] && [ -n "${sway:-}" ] && ! kill -0 "$sway" 2>/dev/null; then
    echo "sway is gone: $(tail -n 1 "$work/sway.log")"
    exit "$compositor_crashed"
  fi
  exit 1
}

# The compositor's folders: its runtime folder (mode 0700, its own) inside a work folder.
work=$(mktemp -d)
chmod 711 "$work"
runtime=$work/runtime
mkdir -m 700 "$runtime"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "${SWAYSOCK:-}" ] && swaymsg exit >/dev/null 2>&1
  [ -n "${sway:-}" ] && { sleep 0.5; kill "$sway" 2>/dev/null; }
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# sway refuses to run as root; run by root, as here in CI, it runs as nobody, and lets this
# user's programs reach its XWayland, which admits only its own user unless told.
compositor=()
if [ "$(id -u)" -eq 0 ]; then
  id nobody >/dev/null 2>&1 || { echo "skipped: sway cannot run as root and there is no user nobody"; exit 77; }
  compositor=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
  chown nobody "$runtime"
fi
cat >"$work/config" <<CONFIG
output * mode 1920x1080
xwayland enable
exec sh -c 'xhost +si:localuser:$(id -un) >/dev/null 2>&1; echo "\$WAYLAND_DISPLAY \$DISPLAY" >$runtime/ready'
CONFIG
chmod 644 "$work/config"
env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
  WLR_RENDERER=pixman "${compositor[@]}" sway -c "$work/config" >"$work/sway.log" 2>&1 &
sway=$!
for _ in $(seq 200); do
  [ -s "$runtime/ready" ] && break
  kill -0 "$sway" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$runtime/ready" ]; then
  echo "skipped: sway could not start here: $(tail -n 1 "$work/sway.log")"
  exit 77
fi
read -r wayland_display x_display <"$runtime/ready"
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$wayland_display
SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock)
export SWAYSOCK

cat >"$work/view.py" <<'PYTHON'
import json, sys

# The window of that title: floating or tiled, the size it has and the size it asks for,
# and whether it is an X11 (xwayland) or a Wayland (xdg_shell) client.
def views(node, floating=False):
    if node.get("pid") is not None:
        yield node, floating
    for child in node.get("nodes", []):
        yield from views(child, floating)
    for child in node.get("floating_nodes", []):
        yield from views(child, True)

for node, floating in views(json.load(sys.stdin)):
    if node.get("name") == sys.argv[1]:
        shown, asked = node["window_rect"], node["geometry"]
        print("floating" if floating else "tiled", f'{shown["width"]}x{shown["height"]}',
              f'{asked["width"]}x{asked["height"]}', node.get("shell"))
        break
PYTHON

# Waits up to 30 s for the window titled $1; leaves "floating|tiled SHOWN ASKED SHELL" in $view.
view_of() {
  view=""
  for _ in $(seq 300); do
    view=$(swaymsg -t get_tree | python3 "$work/view.py" "$1")
    [ -n "$view" ] && return 0
    kill -0 "$app" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# The window titled $1 floats at its own size ($2, WIDTHxHEIGHT in pixels, where given) and
# is a client of the shell $shell.
floats_at_own_size() {
  view_of "$1" || fail "$mode: no window $1"
  set -- "$1" "${2:-}" $view
  [ "$3" = floating ] || fail "$mode: $1 is $3 ($view)"
  [ "$4" = "$5" ] || fail "$mode: $1 is shown at $4, not at its own size $5"
  [ -z "$2" ] || [ "$4" = "$2" ] || fail "$mode: $1 is $4, not $2"
  [ "$6" = "$shell" ] || fail "$mode: $1 is a $6 client, not $shell"
  tree+="$mode: $1 $view"$'\n'
}

# The key $1 through the compositor to the focused window, until the window titled $2 is
# there: a new virtual keyboard's key map must reach the client before the key, and on a
# busy machine a pause may not be enough. A key that came twice finds its window open already.
press_for() {
  for _ in 1 2 3; do
    wtype -s 300 -k "$1"
    for _ in $(seq 50); do
      [ -n "$(swaymsg -t get_tree | python3 "$work/view.py" "$2")" ] && return 0
      sleep 0.1
    done
  done
}

mkdir "$work/app"
cp "$program" "$(dirname "$program")"/miltena-print-queues.so "$(dirname "$program")"/*.Mnt "$work/app/"
export CUPS_SERVER=$work/no-print-server.sock
tree=""

# Main window (782x545), the paper dialog (257x335) and its template chooser (900x480),
# F9's question about the empty usage box and, once answered, the position dialog; the
# program started under env with the rest.
run_in() {
  mode=$1 shell=$2
  shift 2
  env "$@" "$work/app/$(basename "$program")" >"$work/program.log" 2>&1 &
  app=$!
  pids+=("$app")
  floats_at_own_size 'ミルテナプリント' 782x545
  press_for F6 '用紙設定'
  floats_at_own_size '用紙設定' 257x335
  press_for F5 '用紙テンプレート'
  floats_at_own_size '用紙テンプレート' 900x480
  wtype -s 300 -k Escape
  swaymsg '[title="^ミルテナプリント$"] focus' >/dev/null
  press_for F9 '実行確認'
  floats_at_own_size '実行確認'
  press_for y '印字位置'
  floats_at_own_size '印字位置'
  # sway centres each floating window; moved apart, the picture shows all three.
  swaymsg '[title="^ミルテナプリント$"] move position 40 150' >/dev/null
  swaymsg '[title="^用紙設定$"] move position 860 150' >/dev/null
  swaymsg '[title="^印字位置$"] move position 1150 150' >/dev/null
  sleep 0.5
  [ -z "$screenshot" ] || grim "${screenshot%.png}-$mode.png"
  kill "$app"
  wait "$app" 2>/dev/null
  for _ in $(seq 50); do
    [ -z "$(swaymsg -t get_tree | python3 "$work/view.py" 'ミルテナプリント')" ] && break
    sleep 0.1
  done
}

# On a Wayland desktop with DISPLAY set the program asks for X11 itself.
run_in xwayland xwayland -u QT_QPA_PLATFORM DISPLAY="$x_display"
run_in wayland xdg_shell -u DISPLAY QT_QPA_PLATFORM=wayland
printf '%s' "$tree"
echo "sway: the windows float at their own size, through XWayland and natively"
exit 0
