#!/bin/bash
# Fails when the core needs the window layer:
#   check-no-widgets.sh --core CORE.a WINDOWS.a PROGRAM [PROGRAM...]
# Every symbol the core library leaves undefined must be defined in the core itself or in the
# shared libraries its programs load (Qt Core and Gui, SQLite, fontconfig, the system's), and
# none in the window library; and none of the programs built on the core alone may need the
# Qt Widgets or Qt PrintSupport library.
set -u
core="" windows=""
if [ "${1:-}" = "--core" ]; then
  core=$2 windows=$3
  shift 3
fi
if [ $# -eq 0 ]; then
  echo "no programs to check" >&2
  exit 1
fi
status=0


if [ -n "$core" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  nm --defined-only "$core" 2>/dev/null | awk 'NF == 3 { print $3 }' | sort -u >"$work/core-defined"
  nm --undefined-only "$core" 2>/dev/null | awk '$1 == "U" { print $2 }' | sort -u |
    comm -23 - "$work/core-defined" >"$work/core-needs"
  nm --defined-only "$windows" 2>/dev/null | awk 'NF == 3 && $2 ~ /[TWVBDRu]/ { print $3 }' | sort -u >"$work/windows"
  comm -12 "$work/core-needs" "$work/windows" >"$work/from-windows"
  if [ -s "$work/from-windows" ]; then
    echo "the core calls the window layer:" >&2
    c++filt <"$work/from-windows" | sed 's/^/  /' >&2
    status=1
  fi
  # What the shared libraries of the first program (built on the core alone) define.
  for library in $(ldd "$1" | awk '$3 ~ /^\// { print $3 } $1 ~ /^\// { print $1 }'); do
    nm -D --defined-only "$library" 2>/dev/null | awk '{ sub(/@.*/, "", $NF); print $NF }'
  done >"$work/shared-list"
  # The linker makes these for every program itself.
  printf '%s\n' _GLOBAL_OFFSET_TABLE_ __dso_handle >>"$work/shared-list"
  sort -u "$work/shared-list" >"$work/shared"
  comm -23 "$work/core-needs" "$work/shared" >"$work/unresolved"
  if [ -s "$work/unresolved" ]; then
    echo "the core needs symbols that neither it nor its libraries define:" >&2
    c++filt <"$work/unresolved" | sed 's/^/  /' >&2
    status=1
  else
    echo "$(basename "$core"): $(wc -l <"$work/core-needs") symbols from outside, every one from its shared libraries"
  fi
fi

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
