#!/usr/bin/env bash
# The real program on a private X server: a dialog or message box that closes gives the
# focus back to the main window without a window manager, also after each printout and its
# message, and with one (openbox) the range
# dialog stays above the main window when the main window is clicked. Exit 77 (skipped) only when a tool needed
# is not installed or no display server can start here.
set -u
program=$1
screenshot=${2:-}

source "$(dirname "$0")/skip-without.sh"
skip_without Xvfb xdotool xprop openbox

source "$(dirname "$0")/private-x.sh"
private_x_start || { echo "skipped: Xvfb could not start"; exit 77; }

fail() { echo "FAIL: $*"; exit 1; }

mkdir "$work/app"
cp "$program" "$(dirname "$program")"/miltena-print-queues.so "$work/app/"
cp "$(dirname "$program")"/*.Mnt "$work/app/"
# No print server answers, so the printouts go to PDF files and say so in a message box.
export CUPS_SERVER=$work/no-print-server.sock
"$work/app/$(basename "$program")" >"$work/program.log" 2>&1 &
app=$!
private_x_track "$app"
main=$(window_of 'ミルテナプリント')
if [ -z "$main" ]; then
  # What the program said, and whether it still runs, tell a slow start from a failed one.
  kill -0 "$app" 2>/dev/null && echo "the program still runs" || echo "the program has ended"
  cat "$work/program.log"
  fail "no main window"
fi
focus_on "$main" || timeout 10 xdotool windowfocus --sync "$main"

# Opens the window titled $2 with the key $1, closes it with the key $3 and checks that the
# focus is back on the main window.
closes_back_to_main() {
  xdotool key "$1"
  local shown
  shown=$(window_of "$2")
  [ -n "$shown" ] || fail "$1 opened no window $2"
  focus_on "$shown" || fail "$2 did not get the focus"
  xdotool key "$3"
  focus_on "$main" || fail "after $2 closed no window has the focus (focus: $(xdotool getwindowfocus))"
}

# No window manager: Esc closes the range dialog, No answers the question about the empty
# usage box, and each time the focus comes back to the main window.
closes_back_to_main F8 'クリア範囲指定' Escape
closes_back_to_main F9 '実行確認' n
echo "bare X server: the focus came back to the main window after the range dialog and a question"

# The label, the MO insert and the CD insert of the supplied sheet, each picked in the position
# dialog (where its square and buttons lie, in pixels): the dialogs go, the PDF's message box
# takes the focus, and once Return closes it the focus is back on the main window, which then
# answers a key with the pointer away from it.
xdotool mousemove --window "$main" 330 497 click 1
xdotool type --delay 20 1.2MB
for printout in "label 33 60" "MO 86 312" "CD 86 344"; do
  set -- $printout
  xdotool mousemove 1000 700
  xdotool key F9
  positions=$(window_of '印字位置')
  [ -n "$positions" ] || fail "F9 opened no position dialog before the $1 printout"
  focus_on "$positions" || fail "the position dialog did not get the focus"
  xdotool mousemove --window "$positions" "$2" "$3" click 1
  saved=$(window_of 'Miltena')
  [ -n "$saved" ] || fail "the $1 printout showed no message box"
  focus_on "$saved" || fail "the $1 printout's message box did not get the focus"
  xdotool search --onlyvisible --name '^印字位置$' >/dev/null 2>&1 && fail "the position dialog stayed after the $1 printout"
  xdotool key Return
  focus_on "$main" || fail "after the $1 printout's message box closed the main window has not the focus (focus: $(xdotool getwindowfocus))"
done
[ "$(ls "$work/app"/*.pdf | wc -l)" = 3 ] || fail "the three printouts did not each save a PDF"
echo "bare X server: the focus came back to the main window after each printout and its message"

# A window manager: a click into the main window leaves the dialog above it.
openbox >/dev/null 2>&1 &
private_x_track $!
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
# Openbox names itself before it takes in the windows already mapped, and taking the main
# window in reparents it into a frame, which drops the focus for a moment: a key sent then
# reaches no window. So the keys wait until the main window has its frame.
framed=""
for _ in $(seq 100); do
  xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && framed=yes && break
  sleep 0.1
done
[ -n "$framed" ] || fail "the window manager did not take in the main window"
timeout 10 xdotool windowactivate --sync "$main" >/dev/null 2>&1
focus_on "$main" || fail "the window manager did not activate the main window"
xdotool key F8
range=$(window_of 'クリア範囲指定')
[ -n "$range" ] || fail "F8 opened no range dialog under the window manager"
xprop -id "$range" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$main")" || fail "the range dialog is not transient for the main window"
xdotool mousemove --window "$main" 100 100 click 1
focus_on "$main" || fail "the click did not activate the main window"
sleep 0.5
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
main_hex=$(printf '0x%x' "$main")
range_hex=$(printf '0x%x' "$range")
order=$(for id in $stacking; do
  [ "$id" = "$main_hex" ] && echo main
  [ "$id" = "$range_hex" ] && echo range
done | tr '\n' ' ')
[ "$order" = "main range " ] || fail "stacking bottom to top is '$order', the range dialog went behind"
echo "window manager: the range dialog stays above the main window"
timeout 10 xdotool windowactivate --sync "$range" >/dev/null 2>&1
focus_on "$range" || fail "the range dialog could not be activated"
xdotool key Escape
focus_on "$main" || fail "after the range dialog closed the main window has not the focus"
[ -n "$screenshot" ] && command -v import >/dev/null && import -window root "$screenshot"

xdotool key F1
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "F1 did not end the program"
exit 0
