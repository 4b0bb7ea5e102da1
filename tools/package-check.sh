#!/usr/bin/env bash
# Builds the Debian package, checks it as Debian checks its own (lintian, the hardening of
# its programs), installs it with apt as a user would, and tries it as a user of its own
# under Xvfb: the menu entry's command starts the window, the user's program
# folder is made and seeded, a label prints as a PDF, a sheet made in the windows is the
# sheet of the next start. Then the package is purged and the user's folder must stay.
# Run as root on a Debian 12 machine (CI does); KEEP_USER=1 keeps the user made for it.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
  echo "package-check: run as root: it installs a package and adds a user" >&2
  exit 1
fi

user=miltena-try
home=/home/$user
folder=$home/.local/share/miltena-print
shots=${SHOTS:-build-package/check}
entry=/usr/share/applications/miltena-print.desktop

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }

tools/deps.sh run test package
make package
deb=$(ls "$PWD"/build-package/miltena-print_*_"$(dpkg --print-architecture)".deb)
mkdir -p "$shots"
rm -f "$shots"/*

# lintian as Debian's archive runs it, every tag shown: any line it prints fails the check.
# It runs as nobody, as lintian is not meant to run as root, on a copy nobody may read.
step "lintian $deb"
inspect=$(mktemp -d)
chmod 755 "$inspect"
cp "$deb" "$inspect/"
lintian_output=$(runuser -u nobody -- lintian -EvIL +pedantic "$inspect/$(basename "$deb")" 2>&1) \
  || fail "lintian failed: $lintian_output"
[ -z "$lintian_output" ] || fail "lintian tags the package:
$lintian_output"

# Linked read-only after relocation and bound at start (relro, bind now); the programs also
# position independent, with the stack protector and the fortified calls of
# -D_FORTIFY_SOURCE=2.
step "hardening of the programs"
dpkg-deb -x "$deb" "$inspect/root"
for elf_file in usr/bin/miltena-print usr/bin/miltena-label usr/lib/*/miltena-print/miltena-print-queues.so \
                usr/lib/*/miltena-print/miltena-label-printouts.so usr/lib/*/miltena-print/miltena-label-queues.so \
                usr/lib/*/miltena-print/miltena-catalogue-server.so; do
  elf=$(echo "$inspect"/root/$elf_file)
  elf_file=${elf#"$inspect"/root/}
  readelf -d "$elf" | grep -Eq '\(FLAGS\) +BIND_NOW|\(FLAGS_1\) +Flags: .*NOW' || fail "$elf_file is not bound now"
  readelf -lW "$elf" | grep -q GNU_RELRO || fail "$elf_file has no read-only relocations"
  [[ $elf_file == usr/bin/* ]] || { echo "$elf_file: bind now, relro"; continue; }
  readelf -hW "$elf" | grep -Eq 'Type: +DYN' || fail "$elf_file is not position independent"
  symbols=$(readelf --dyn-syms -W "$elf" | awk '{ sub(/@.*/, "", $8); print $8 }')
  grep -qx __stack_chk_fail <<<"$symbols" || fail "$elf_file has no stack protector"
  fortified=$(grep -E '^__[a-z0-9_]+_chk$' <<<"$symbols" | sort -u | tr '\n' ' ' || true)
  [ -n "$fortified" ] || fail "$elf_file calls no fortified function"
  echo "$elf_file: bind now, relro, PIE, stack protector, fortified: $fortified"
done
rm -rf "$inspect"

step "install $deb"
# A package of the same version left by an earlier run that stopped half-way would be kept
# as it is: it goes first, so the check always tries the package it built.
if dpkg-query -W -f='${Status}' miltena-print 2>/dev/null | grep -q 'install ok installed'; then
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq miltena-print
fi
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb"
[ -x /usr/bin/miltena-print ] || fail "/usr/bin/miltena-print is not installed"
appstreamcli validate --no-net /usr/share/metainfo/local.miltena.MiltenaPrint.metainfo.xml
desktop-file-validate "$entry"
# A sheet file is of the program's own type, shown with its icon, as a file manager asks.
sheet_check=$(mktemp -d)
cp /usr/share/miltena-print/Q7-40916.Mnt "$sheet_check/x.Mnt"
sheet_type=$(cd "$sheet_check" && xdg-mime query filetype x.Mnt)
rm -rf "$sheet_check"
[ "$sheet_type" = application/x-miltena-sheet ] || fail "a sheet file is of the type '$sheet_type'"
grep -qx 'application/x-miltena-sheet:miltena-print' /usr/share/mime/icons || fail "the sheet type has not the program's icon"
# bash-completion loads the completion of miltena-label when it is first asked for.
bash -c 'source /usr/share/bash-completion/bash_completion && _completion_loader miltena-label; complete -p miltena-label' \
  | grep -q '_miltena_label' || fail "bash does not complete miltena-label"

if id "$user" >/dev/null 2>&1; then
  userdel -r "$user" 2>/dev/null || true
fi
useradd -m -s /bin/bash "$user"

# A private X server that the user's program and this script's xdotool share.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset -ac 3>"$display_file" 2>/dev/null &
xvfb=$!
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  if [ "${KEEP_USER:-0}" != 1 ] && id "$user" >/dev/null 2>&1; then
    userdel -r "$user" 2>/dev/null || true
  fi
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || fail "Xvfb did not start"
display=:$(head -n 1 "$display_file")
rm -f "$display_file"
export DISPLAY=$display

# The program as the menu starts it: the entry's command line, as the user, in a login-like
# environment of theirs.
command_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$(runuser -u "$user" -- bash -lc "command -v ${command_line%% *}")" = /usr/bin/miltena-print ] \
  || fail "the menu entry's command '$command_line' is not /usr/bin/miltena-print"
# The check reads the printouts back from the PDF fallback, so the program is pointed at a
# print server that is not there: a CUPS the machine may run never takes the label.
start_program() {
  runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user" PATH=/usr/local/bin:/usr/bin:/bin \
    LANG=C.UTF-8 DISPLAY="$display" CUPS_SERVER=/nonexistent/miltena-no-cups.sock \
    bash -c "exec $command_line" >"$shots/program.log" 2>&1 &
  app=$!
}
wait_window() {
  local title=$1 found=""
  for _ in $(seq 300); do
    found=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | tail -n 1 || true)
    [ -n "$found" ] && break
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$found" ] || fail "no window titled $title (program output: $(cat "$shots/program.log"))"
  sleep 0.3
  echo "$found"
}
# Keys go to the focused window as a keyboard's do. A question is answered with Alt+Y (はい),
# so that no Return is left over for the window the answer opens.
focus() { timeout 10 xdotool windowfocus --sync "$1"; sleep 0.2; }
press() { focus "$1"; xdotool key "$2"; sleep 0.3; }
answer_message() {
  local box
  box=$(wait_window "$1")
  press "$box" "$2"
}
newest_pdf() { ls -t "$folder"/Print-*.pdf 2>/dev/null | head -n 1 || true; }
# The top of the first word of the page, in points.
first_word_top() { pdftotext -bbox "$1" - | sed -n 's/.*<word [^>]*yMin="\([0-9.]*\)".*/\1/p' | head -n 1; }

# F9, Yes to printing without a usage text, a click on the first label of the sheet: the
# PDF's message names the file.
print_first_label() {
  local main=$1 before after position
  before=$(newest_pdf)
  press "$main" F9
  answer_message '実行確認' alt+y
  position=$(wait_window '印字位置')
  xdotool mousemove --window "$position" 33 60 click 1
  sleep 0.5
  answer_message 'Miltena' Return
  after=$(newest_pdf)
  [ -n "$after" ] && [ "$after" != "$before" ] || fail "no PDF was saved"
  echo "$after"
}
quit() {
  press "$1" F1
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && fail "F1 did not end the program"
  wait "$app" || fail "the program ended with status $?"
  app=""
}

step "an argument the program does not take"
status=0
runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin DISPLAY="$display" \
  miltena-print --bogus >/dev/null 2>"$shots/usage.txt" || status=$?
[ "$status" = 2 ] || fail "miltena-print --bogus ended with status $status, not 2"
grep -q '^Usage: miltena-print' "$shots/usage.txt" || fail "miltena-print --bogus did not show the usage"
cat "$shots/usage.txt"

step "first start as $user on $display"
start_program
main=$(wait_window 'ミルテナプリント')
# The icon is a property of its own, which a loaded machine may deliver a moment after the
# window is seen; it is looked for over three seconds.
has_icon() { xprop -id "$1" _NET_WM_ICON | grep -q '_NET_WM_ICON(CARDINAL) = '; }
for _ in $(seq 30); do has_icon "$main" && break; sleep 0.1; done
has_icon "$main" || fail "the window has no icon"
import -window root "$shots/first-start.png"
for name in Q7-40916.Mnt Kelvo.hst; do
  cmp "/usr/share/miltena-print/$name" "$folder/$name" || fail "$folder/$name is not the supplied file"
done
[ "$(stat -c %U "$folder")" = "$user" ] || fail "$folder does not belong to $user"
echo "program folder $folder: $(ls "$folder" | tr '\n' ' ')"

# The title cell, row 1 at the top of the window, gets a word to find on the label.
type_title() {
  focus "$1"
  xdotool mousemove --window "$1" 300 16 click 1
  sleep 0.3
  xdotool type "CI-LABEL"
}

step "a label on the default sheet"
type_title "$main"
first=$(print_first_label "$main")
pdftotext "$first" - | grep -q CI-LABEL || fail "$first does not hold the typed title"
echo "printed $first"

step "a sheet of its own: top margin 31 instead of 11, saved as CI-Shift, then a label on it"
press "$main" F6
paper=$(wait_window '用紙設定')
focus "$paper"
xdotool type "31"
press "$paper" F10
answer_message '保存確認' alt+y
naming=$(wait_window '設定ファイル名入力')
focus "$naming"
xdotool type "CI-Shift"
press "$naming" Return
[ -f "$folder/CI-Shift.Mnt" ] || fail "the sheet CI-Shift was not saved"
second=$(print_first_label "$main")
quit "$main"
printf "'DBG=ON\r\nCI-Shift\r\n" | cmp - "$folder/Kelvo.hst" || fail "the history does not name CI-Shift"

step "the next start uses the remembered sheet"
start_program
main=$(wait_window 'ミルテナプリント')
import -window root "$shots/next-start.png"
type_title "$main"
third=$(print_first_label "$main")
quit "$main"
shift_points=$(awk -v a="$(first_word_top "$first")" -v c="$(first_word_top "$third")" 'BEGIN { printf "%.1f", c - a }')
echo "the label of the next start sits $shift_points pt lower than the first (20 mm = 56.7 pt)"
awk -v d="$shift_points" 'BEGIN { exit !(d > 55.7 && d < 57.7) }' || fail "the next start did not print on CI-Shift"
[ "$(first_word_top "$second")" = "$(first_word_top "$third")" ] || fail "the next start's label differs from CI-Shift's"
cp "$first" "$shots/first-label.pdf"
cp "$third" "$shots/next-start-label.pdf"

step "purge the package; the user's folder stays"
listing=$(cd "$folder" && sha256sum -- * | sort)
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq miltena-print
[ ! -e /usr/bin/miltena-print ] || fail "/usr/bin/miltena-print is still there after the purge"
! grep -q miltena /usr/share/mime/globs2 || fail "the sheet type is still known after the purge"
[ "$(cd "$folder" && sha256sum -- * | sort)" = "$listing" ] || fail "the purge changed $folder"
echo "$folder after the purge:"
ls -l "$folder"
echo "package check passed"
