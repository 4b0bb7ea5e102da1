#!/usr/bin/env bash
# The real program on the screens its users have, each a private X server: scaled by 2 on a
# 2560x1600 screen every window comes at twice its size in twips (15 to a pixel), whole, and
# its picture drawn sharp, not enlarged; a screen 640 pixels across once scaled, and a
# missing sheet file, each end the program with a message and status 1, before any window,
# where 800 pixels across once scaled is enough.
# The windows' screenshots, side by side, go to the file given. Exit 77 (skipped) only when a
# tool needed is not installed or no display server can start here.
set -u
program=$1
screenshot=${2:-}

source "$(dirname "$0")/skip-without.sh"
skip_without Xvfb xdotool xprop import convert identify

source "$(dirname "$0")/private-x.sh"
private_x_start 2560x1600 || { echo "skipped: Xvfb could not start"; exit 77; }

fail() { echo "FAIL: $*"; exit 1; }

mkdir "$work/app" "$work/shots"
cp "$program" "$(dirname "$program")"/miltena-print-queues.so "$work/app/"
cp "$(dirname "$program")"/*.Mnt "$work/app/"
export CUPS_SERVER=$work/no-print-server.sock QT_SCALE_FACTOR=2
scale=2
app_binary=$work/app/$(basename "$program")

# Clicks the point of the window given in twips, as the window's design places its controls.
click_twips() {
  xdotool mousemove --window "$1" $(($2 * scale / 15)) $(($3 * scale / 15)) click 1
}

# The window titled $1, waited for, checked to be $2 x $3 twips at the scale (unless no size
# is given), and shot; its id is left in $shown.
shots=0
shown_whole() {
  local geometry
  shown=$(window_of "$1")
  [ -n "$shown" ] || fail "no window $1 at scale $scale"
  geometry=$(xdotool getwindowgeometry "$shown" | sed -n 's/.*Geometry: //p')
  if [ $# -eq 3 ]; then
    [ "$geometry" = "$(($2 * scale / 15))x$(($3 * scale / 15))" ] ||
      fail "$1 is $geometry pixels at scale $scale, not its $2 x $3 twips"
  fi
  focus_on "$shown" || fail "$1 did not get the focus"
  sleep 0.3
  shots=$((shots + 1))
  import -window "$shown" "$work/shots/$shots.png"
}

"$app_binary" >"$work/program.log" 2>&1 &
app=$!
private_x_track "$app"
shown_whole 'ミルテナプリント' 11730 8175
main=$shown
xdotool key F8
shown_whole 'クリア範囲指定' 3630 1500
xdotool key Escape
focus_on "$main" || fail "the range dialog did not give the focus back"

xdotool key F6
shown_whole '用紙設定' 3855 5025
paper=$shown
# The template chooser, a dialog of the paper dialog's.
xdotool key F5
shown_whole '用紙テンプレート' 13500 7200
xprop -id "$shown" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$paper")" ||
  fail "the template chooser is not transient for the paper dialog"
xdotool key Escape
focus_on "$paper" || fail "the template chooser did not give the focus back to the paper dialog"
# A changed top margin, committed with F10, asks whether to save it, then for a name.
xdotool key 1 3 F10
shown_whole '保存確認'
xdotool key Return
shown_whole '設定ファイル名入力' 4230 1725
click_twips "$shown" 547 1387
focus_on "$paper" || fail "the name dialog did not give the focus back to the paper dialog"
# F1 (中 止) closes the paper dialog, which gives the main window the focus.
xdotool key F1
focus_on "$main" || fail "the paper dialog did not give the focus back"

# With the usage box empty F9 asks first; Yes opens the position dialog.
xdotool key F9
shown_whole '実行確認'
xdotool key y
shown_whole '印字位置'
positions=$shown
# The arrow's shaft, just below its head (16 to 18 pixels down, 32 pixels to the picture),
# has edges on whole pixels at any scale: drawn at the screen's resolution it is black and
# background and nothing between, where an enlarged bitmap smears grey along its edges.
greys=$(import -window "$positions" -crop "x$((3 * scale))+0+$((16 * scale))" -colorspace Gray txt:- |
  grep -o 'gray([0-9.]*)' | sed 's/gray(//; s/)//' | awk '$1 > 10 && $1 < 220' | wc -l)
[ "$greys" -eq 0 ] || fail "the position dialog's arrow is blurred: $greys grey pixels along its shaft"
geometry=$(xdotool getwindowgeometry "$positions" | sed -n 's/.*Geometry: //p')
[ "${geometry#*x}" -le 1600 ] || fail "the position dialog ($geometry) is cut off by the screen"

click_twips "$main" 60 400
focus_on "$main" || fail "a click did not give the main window the focus"
xdotool key ctrl+f
shown_whole 'ディスク検索' 12600 7200
echo "scale $scale on 2560x1600: every window at twice its size in twips, the arrow sharp"
kill "$app"
wait "$app" 2>/dev/null

# Refusals before any window: each says why in a message box and ends with status 1.
refuses() {
  local reason=$1 message status
  "$app_binary" >"$work/program.log" 2>&1 &
  app=$!
  private_x_track "$app"
  message=$(window_of 'Miltena')
  [ -n "$message" ] || fail "$reason: no message box"
  xdotool search --name '^ミルテナプリント$' >/dev/null 2>&1 && fail "$reason: the main window was made"
  focus_on "$message" || fail "$reason: the message box did not get the focus"
  shots=$((shots + 1))
  import -window "$message" "$work/shots/$shots.png"
  xdotool key Return
  wait "$app"
  status=$?
  [ "$status" -eq 1 ] || fail "$reason: the program ended with status $status, not 1"
  echo "$reason: a message, then status 1"
}

# The history names a sheet whose file is not there.
printf "'DBG=ON\r\nNoSuchSheet\r\n" >"$work/app/Kelvo.hst"
refuses "a missing sheet file"
rm "$work/app/Kelvo.hst"

private_x_screen 1280x1024 || { echo "skipped: a second Xvfb could not start"; exit 77; }
refuses "640 pixels across at scale 2"
# Exactly 800 pixels across once scaled is wide enough.
private_x_screen 1600x1200 || { echo "skipped: a third Xvfb could not start"; exit 77; }
"$app_binary" >"$work/program.log" 2>&1 &
app=$!
private_x_track "$app"
[ -n "$(window_of 'ミルテナプリント')" ] || fail "800 pixels across at scale 2: no main window"
kill "$app"
wait "$app" 2>/dev/null
echo "800 pixels across at scale 2: the main window"

# The screenshots in two rows, the windows first, then the dialogs and message boxes.
if [ -n "$screenshot" ]; then
  large=() small=()
  for shot in $(ls -v "$work"/shots/*.png); do
    if [ "$(identify -format %h "$shot")" -gt 600 ]; then large+=("$shot"); else small+=("$shot"); fi
  done
  convert -background '#336699' -bordercolor '#336699' -gravity north \( "${large[@]}" -border 12 +append \) \
    \( "${small[@]}" -border 12 +append \) -gravity west -append "$screenshot"
fi
exit 0
