#!/usr/bin/env bash
# Installs the Debian packages of the named groups that are missing:
#   tools/deps.sh run           building and running the program (make run)
#   tools/deps.sh run test      and the test suite (make test)
# A group is one array below; add a package to the group that needs it.
set -euo pipefail

run=(g++ cmake make qt6-base-dev libqt6printsupport6 qt6-translations-l10n fonts-ipafont-gothic fonts-liberation)
run+=(libqt6sql6-sqlite)  # the disk catalogue's SQLite driver; qt6-base-dev has the Sql headers
run+=(libsqlite3-dev)  # SQLite's header: the catalogue writes its lists in place through its blob calls
run+=(libcups2-dev)  # the print queues are asked through libcups
test=(libgtest-dev libgmock-dev python3 poppler-utils xvfb xauth xdotool imagemagick x11-utils)
# A window manager, for the test of the dialogs on a real X server.
test+=(openbox)
test+=(cups-daemon cups-client cups-filters)  # the printing tests' private CUPS server
# the driverless printers of the printing tests, and the DNS-SD they announce themselves on
test+=(cups-ipp-utils dbus-daemon avahi-daemon)
# the label template library that the template chooser's tests read
test+=(glabels-data)
bench=(libbenchmark-dev valgrind)
# The benchmark's X client (window map and damage, synthetic input) and the reference lister.
bench+=(libx11-dev libxdamage-dev libxtst-dev tree)
fuzz=(clang libclang-rt-14-dev)
package=(dpkg-dev file appstream desktop-file-utils)

[ $# -gt 0 ] || set -- run
wanted=()
for group in "$@"; do
  case " run test bench fuzz package " in
    *" $group "*) ;;
    *) echo "deps.sh: no group '$group' (run, test, bench, fuzz, package)" >&2; exit 2 ;;
  esac
  declare -n members="$group"
  wanted+=("${members[@]}")
  unset -n members
done

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
