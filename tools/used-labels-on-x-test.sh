#!/usr/bin/env bash
# The used labels of the real program on a private X server, without a printer (each label a
# PDF in the program folder): F9, the arrows and Enter print the framed label, which is kept in
# the catalogue and marked used while "PDF saved" still waits for OK, so a kill -9 then loses
# neither; a second label picked with the mouse; after a restart both squares are grey, and
# "使用済みを消去" clears them. Screenshots beside the one given: -keys, -grey, -cleared.
# Exit 77 (skipped) only when a tool needed is not installed or no display server can start.
set -u
program=$1
screenshot=${2:-}

source "$(dirname "$0")/skip-without.sh"
skip_without Xvfb xdotool import convert pdftotext

source "$(dirname "$0")/private-x.sh"
private_x_start || { echo "skipped: Xvfb could not start"; exit 77; }

fail() { echo "FAIL: $*"; exit 1; }
shot() { [ -n "$screenshot" ] && import -window root "${screenshot%.png}-$1.png"; }

app_folder=$work/app
mkdir "$app_folder"
cp "$program" "$(dirname "$program")"/miltena-print-queues.so "$(dirname "$program")"/miltena-label \
  "$(dirname "$program")"/*.Mnt "$app_folder/"
# F: is the folder that holds the program folder, so the drive list starts there.
mkdir -p "$work/Alpha" "$work/Beta"
printf 'F=fixed %s\n' "$work" >"$app_folder/Drives.map"
export CUPS_SERVER=$work/no-print-server.sock
store=$app_folder/UsedLabels.txt

start_program() {
  "$app_folder/$(basename "$program")" >>"$work/program.log" 2>&1 &
  app=$!
  private_x_track "$app"
  main=$(window_of 'ミルテナプリント')
  [ -n "$main" ] || { cat "$work/program.log"; fail "no main window"; }
  focus_on "$main" || timeout 10 xdotool windowfocus --sync "$main"
}

open_positions() {
  xdotool key F9
  positions=$(window_of '印字位置')
  [ -n "$positions" ] || fail "F9 opened no position dialog"
  focus_on "$positions" || fail "the position dialog did not get the focus"
  sleep 0.3
}

wait_for_saved() {
  saved=$(window_of 'Miltena')
  [ -n "$saved" ] || fail "the label showed no message box"
  focus_on "$saved" || fail "the message box did not get the focus"
}

# The grey (0 to 65535) in the middle of the square at the column and row of the default
# sheet, in the position dialog as it is painted.
square_grey() {
  import -window "$positions" "$work/positions.png"
  convert "$work/positions.png" -format "%[fx:int(65535*p{$((33 + 54 * $1)),$((60 + 52 * $2))}.intensity)]" info:
}

# The word's left and top in the PDF, in points.
word_corner() {
  pdftotext -bbox "$1" - | sed -n "s/.*xMin=\"\([0-9.]*\)\" yMin=\"\([0-9.]*\)\".*>$2<.*/\1 \2/p" | head -n 1
}

# Whether the store holds exactly that line, ended by CR LF.
holds() { printf '%b\r\n' "$1" | cmp -s - "$store"; }

near() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a - b < 1 && b - a < 1) }'; }

# 1. A scan, a typed title, F9, Right, Down and Enter: the label at column 1, row 1.
start_program
xdotool key F7
sleep 1
xdotool type --delay 20 KEYS
open_positions
xdotool key Right Down
sleep 0.3
shot keys
xdotool key Return
wait_for_saved
holds "Q7-40916\t2\t5\t3" ||
  fail "while the message is open the store holds: $(od -c "$store" 2>&1)"
"$app_folder/miltena-label" catalogue list | grep -q $'\tKEYS (' ||
  fail "while the message is open the catalogue has no print: $("$app_folder/miltena-label" catalogue list)"
kill -9 "$app"
wait "$app" 2>/dev/null
pdf=$(ls "$app_folder"/Print-*.pdf)
read -r left top <<<"$(word_corner "$pdf" KEYS)"
# Label 3 of the default sheet: x 18 - 1 + 86 + 2 = 105 mm, y 11 - 2 + 55 = 64 mm.
near "$left" 297.64 && near "$top" 181.42 || fail "the title stands at $left $top pt, not at label 3"
"$app_folder/miltena-label" catalogue list | grep -q $'\tKEYS (' || fail "after kill -9 the print is gone"
echo "keys: label 3 printed at $left $top pt; kept and marked before the message, through kill -9"

# 2. After a restart square 3 is grey and the frame on the first free label; a click prints 0.
start_program
xdotool mousemove --window "$main" 330 497 click 1
xdotool type --delay 20 1.2MB
open_positions
xdotool mousemove --window "$positions" 33 60 click 1
wait_for_saved
xdotool key Return
focus_on "$main" || fail "the main window did not get the focus back"
xdotool key F1
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "F1 did not end the program"
holds "Q7-40916\t2\t5\t0 3" ||
  fail "after two labels the store holds: $(od -c "$store")"

# 3. After another restart both squares are grey, the others white.
start_program
xdotool mousemove --window "$main" 330 497 click 1
xdotool type --delay 20 1.2MB
open_positions
shot grey
for square in "0 0 grey" "1 1 grey" "1 0 free" "0 1 free" "1 4 free"; do
  set -- $square
  grey=$(square_grey "$1" "$2")
  if [ "$3" = grey ]; then
    [ "$grey" -gt 45000 ] && [ "$grey" -lt 54000 ] || fail "square $1,$2 is not grey after the restart ($grey)"
  else
    [ "$grey" -gt 60000 ] || fail "square $1,$2 is not left unfilled ($grey)"
  fi
done
echo "restart: squares 0 and 3 grey"

# 4. "使用済みを消去" clears them; Esc then closes both dialogs.
xdotool mousemove --window "$positions" 86 497 click 1
sleep 0.5
shot cleared
[ "$(square_grey 0 0)" -gt 60000 ] && [ "$(square_grey 1 1)" -gt 60000 ] || fail "the squares stay grey after 使用済みを消去"
[ ! -s "$store" ] || fail "the store still holds: $(od -c "$store")"
xdotool key Escape
for _ in $(seq 50); do xdotool search --onlyvisible --name '^印字位置$' >/dev/null 2>&1 || break; sleep 0.1; done
xdotool search --onlyvisible --name '^印字位置$' >/dev/null 2>&1 && fail "Esc left the position dialog open"
xdotool search --onlyvisible --name '^用紙設定$' >/dev/null 2>&1 && fail "Esc left the paper dialog open"
echo "使用済みを消去 cleared both; Esc closed both dialogs"
[ -n "$screenshot" ] && import -window root "$screenshot"
exit 0
