#!/usr/bin/env bash
# Installs a build into a staging folder under /usr as a package build does, with HOME
# pointing at an empty folder, and checks that every file lands inside DESTDIR, in its
# place, and that the menu entry, the AppStream data and the man page are well formed.
#   tools/install-check.sh <build folder>
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
fail() { echo "FAIL: $*" >&2; exit 1; }

if grep -q '^MILTENA_PORTABLE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "skipped: $build is configured for the portable layout"
  exit 77
fi
# By component, so the manifest of the user's own make install (install_manifest.txt, which
# make uninstall reads) stays as it was.
HOME=$work/home DESTDIR=$work/stage cmake --install "$build" --prefix /usr --component Unspecified >/dev/null
[ -z "$(ls -A "$work/home")" ] || fail "the install wrote into HOME: $(find "$work/home")"

libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
expected=(
  usr/bin/miltena-print
  "usr/${libdir:-lib}/miltena-print/miltena-print-queues.so"
  "usr/${libdir:-lib}/miltena-print/miltena-label-printouts.so"
  "usr/${libdir:-lib}/miltena-print/miltena-label-queues.so"
  "usr/${libdir:-lib}/miltena-print/miltena-catalogue-server.so"
  usr/share/miltena-print/Q7-40916.Mnt
  usr/share/miltena-print/Kelvo.hst
  usr/share/applications/miltena-print.desktop
  usr/share/icons/hicolor/scalable/apps/miltena-print.svg
  usr/share/icons/hicolor/64x64/apps/miltena-print.png
  usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,128x128,256x256}/apps/miltena-print.png
  usr/share/mime/packages/miltena-print.xml
  usr/share/doc/miltena-print/copyright
  usr/share/doc/miltena-print/changelog.gz
  usr/share/metainfo/local.miltena.MiltenaPrint.metainfo.xml
  usr/share/man/man1/miltena-print.1.gz
  usr/bin/miltena-label
  usr/share/man/man1/miltena-label.1.gz
  usr/share/bash-completion/completions/miltena-label
)
for file in "${expected[@]}"; do
  [ -f "$work/stage/$file" ] || fail "$file is not installed"
done
installed=$(cd "$work/stage" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$(printf '%s\n' "${expected[@]}" | sort)" ] || fail "unexpected files: $installed"
while read -r path; do
  [ -f "$work/stage$path" ] || fail "$path, in the manifest, is not inside DESTDIR"
done <"$build/install_manifest_Unspecified.txt"

entry=$work/stage/usr/share/applications/miltena-print.desktop
grep -qx 'Exec=miltena-print' "$entry" || fail "the menu entry does not start miltena-print from PATH"
grep -qx 'Categories=Utility;' "$entry" || fail "the menu entry names other than one main category"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$work/stage/usr/share/metainfo/local.miltena.MiltenaPrint.metainfo.xml" >/dev/null \
    || fail "the AppStream data does not validate"
fi
if command -v update-mime-database >/dev/null; then
  update-mime-database "$work/stage/usr/share/mime" || fail "the sheet type does not read"
  grep -qx '50:application/x-miltena-sheet:\*\.mnt' "$work/stage/usr/share/mime/globs2" \
    || fail "sheet files are not of the sheet type"
fi
bash -n "$work/stage/usr/share/bash-completion/completions/miltena-label" || fail "the completion is not bash"
zcat "$work/stage/usr/share/man/man1/miltena-print.1.gz" | grep -q '^\.TH MILTENA-PRINT 1' || fail "no man page"
zcat "$work/stage/usr/share/man/man1/miltena-label.1.gz" | grep -q '^\.TH MILTENA-LABEL 1' || fail "no man page of miltena-label"
echo "install layout checked in $work/stage"
