#!/usr/bin/env bash
# Installs the Debian packages of the named groups that are missing:
#   tools/deps.sh run           building and running the program (make run)
#   tools/deps.sh run test      and the test suite (make test)
# A group is one array below; add a package to the group that needs it.
set -euo pipefail

run=(g++ cmake make qt6-base-dev libqt6printsupport6 qt6-translations-l10n fonts-ipafont-gothic fonts-liberation)
run+=(libsqlite3-dev)  # the disk catalogue is an SQLite file, spoken to through SQLite's C interface
run+=(libfontconfig-dev)  # fontconfig answers whether the fonts are installed
run+=(libcups2-dev)  # the print queues are asked through libcups
run+=(libpq-dev)  # a catalogue shared by several computers, on a PostgreSQL server
run+=(libblkid-dev pkg-config)  # a volume's label and id read from the volume where udev keeps no links
run+=(qt6-base-private-dev)  # Qt's platform interface: the input context that builds the compose table, the printouts' own platform
test=(libgtest-dev libgmock-dev python3 poppler-utils xvfb xauth xdotool imagemagick x11-utils)
# The locales' sources, from which the build makes ja_JP.UTF-8, the users' locale, for the suite.
test+=(locales)
# A window manager, for the test of the dialogs on a real X server.
test+=(openbox)
# A tiling Wayland compositor with XWayland, its screenshot tool, keys through it, Qt's
# Wayland platform and xhost, for the test of the windows under sway.
test+=(sway xwayland grim wtype qt6-wayland x11-xserver-utils)
test+=(e2fsprogs dosfstools)  # volumes made in image files, read as a device is
test+=(cups-daemon cups-client cups-filters)  # the print queues' tests' private CUPS server
test+=(postgresql postgresql-contrib)  # the catalogue tests' private PostgreSQL server, pg_trgm in it
# The users' input method, ibus with mozc, and the private session bus the tests start it on.
test+=(ibus ibus-mozc dbus-daemon)
# the driverless printers of the print queues' tests, and the DNS-SD they announce themselves on
test+=(cups-ipp-utils avahi-daemon)
# the label template library that the template chooser's tests read
test+=(glabels-data)
test+=(bash-completion)  # the tests of the completion of miltena-label load it as bash does
test+=(shared-mime-info)  # the install check reads the sheet type as the desktop will
bench=(libbenchmark-dev valgrind)
# The benchmark's X client (window map and damage, synthetic input) and the reference lister.
bench+=(libx11-dev libxdamage-dev libxtst-dev tree)
# The command line's floors: the sqlite3 shell, cdlabelgen's PostScript, plocate's search.
bench+=(sqlite3 cdlabelgen plocate)
fuzz=(clang libclang-rt-14-dev)
package=(dpkg-dev file appstream desktop-file-utils lintian)
package+=(librsvg2-bin)  # tools/render-icons.sh draws the icon sizes from the SVG
package+=(xdg-utils libfile-mimeinfo-perl)  # the package check asks the MIME type of a sheet file as a file manager does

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
