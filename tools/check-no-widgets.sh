#!/bin/bash
# Fails when one of the given programs needs the Qt Widgets or Qt PrintSupport library:
# the programs built on the core alone must run without them.
set -u
if [ $# -eq 0 ]; then
  echo "no programs to check" >&2
  exit 1
fi
status=0
for program in "$@"; do
  needed=$(readelf -d "$program" | grep -E 'NEEDED.*libQt6(Widgets|PrintSupport)')
  if [ -n "$needed" ]; then
    echo "$program links the window layer: $needed" >&2
    status=1
  else
    echo "$(basename "$program"): $(readelf -d "$program" | grep -oE 'libQt6[A-Za-z]+' | sort -u | tr '\n' ' ')"
  fi
done
exit $status
