#!/usr/bin/env bash
# Times the real program on a private X server from F9 to the shown position dialog, on a
# sheet of COLUMNS x ROWS labels of 3 mm, over a fresh program folder each run.
#   bench/position-dialog-open.sh PROGRAM COLUMNS ROWS [RUNS] [SCREENSHOT]
set -euo pipefail
program=$(readlink -f "$1")
columns=$2
rows=$3
runs=${4:-3}
screenshot=${5:-}
source_dir=$(cd "$(dirname "$0")/.." && pwd)

source "$source_dir/tools/private-x.sh"
private_x_start || { echo "Xvfb could not start"; exit 1; }

# The supplied sheet with 3 mm labels, no horizontal gap and the counts asked for.
sheet() {
  iconv -f CP932 -t UTF-8 "$source_dir/data/Q7-40916.Mnt" | tr -d '\r' \
    | sed -e "4s/=.*/=3/" -e "5s/=.*/=0/" -e "7s/=.*/=$columns/" -e "8s/=.*/=$rows/" \
    | sed 's/$/\r/' | iconv -f UTF-8 -t CP932
}

for run in $(seq "$runs"); do
  folder=$work/run$run
  mkdir -p "$folder"
  cp "$program" "$folder/"
  sheet >"$folder/Many.Mnt"
  printf "'DBG=OFF\r\nMany\r\n" >"$folder/Kelvo.hst"
  "$folder/$(basename "$program")" 2>/dev/null &
  app=$!
  private_x_track "$app"
  main=$(window_of 'ミルテナプリント')
  sleep 0.5
  xdotool windowfocus --sync "$main"
  xdotool type --window "$main" "1MB"
  start=$(date +%s%N)
  xdotool key --window "$main" F9
  window_of '印字位置' >/dev/null
  end=$(date +%s%N)
  echo "run $run: $(( (end - start) / 1000000 )) ms from F9 to the position dialog of $columns x $rows labels"
  if [ -n "$screenshot" ] && [ "$run" -eq "$runs" ]; then
    sleep 0.5
    import -window root "$screenshot"
  fi
  kill "$app"
  wait "$app" 2>/dev/null || true
done
