#!/usr/bin/env bash
# Installs the build into a private prefix and checks what a desktop user
# gets: both programs, the example projects they find, the desktop entry, the
# icons, the project file type and the manual pages.
#   check-install.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

fail=0
need() {
  if [[ ! -e "$prefix/$1" ]]; then
    echo "missing: $1"
    fail=1
  fi
}
need bin/ziravuzod
need bin/ziravuzod-calc
need "share/ziravuzod/Example English Units.qbx"
need "share/ziravuzod/Example SI Units.qbx"
need share/applications/ziravuzod.desktop
need share/icons/hicolor/scalable/apps/ziravuzod.svg
need share/icons/hicolor/48x48/apps/ziravuzod.png
need share/icons/hicolor/256x256/apps/ziravuzod.png
need share/mime/packages/ziravuzod.xml
need share/man/man1/ziravuzod.1.gz
need share/man/man1/ziravuzod-calc.1.gz
need share/doc/ziravuzod/copyright
[[ $fail -eq 0 ]] || exit 1

# The desktop entry starts the installed program and names the icon and the file type.
entry="$prefix/share/applications/ziravuzod.desktop"
grep -qx 'Exec=ziravuzod %f' "$entry"
grep -qx 'Icon=ziravuzod' "$entry"
grep -q '^MimeType=application/x-ziravuzod-project;' "$entry"
grep -q 'type="application/x-ziravuzod-project"' "$prefix/share/mime/packages/ziravuzod.xml"
grep -q '<glob pattern="\*.qbx"/>' "$prefix/share/mime/packages/ziravuzod.xml"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry"
fi

# The PNG icons have the sizes their folders say (width and height from the header).
for size in 48 256; do
  header=$(od --endian=big -An -tu4 -j16 -N8 \
    "$prefix/share/icons/hicolor/${size}x${size}/apps/ziravuzod.png" | tr -s ' ')
  [[ "$header" == " $size $size" ]] || { echo "icon $size: $header"; exit 1; }
done

for page in ziravuzod ziravuzod-calc; do
  gzip -t "$prefix/share/man/man1/$page.1.gz"
  man=$(zcat "$prefix/share/man/man1/$page.1.gz")
  grep -q "^\.TH" <<<"$man"
done

# The installed calculator finds the installed examples.
out=$("$prefix/bin/ziravuzod-calc" --example si)
grep -q '"Units": 1' <<<"$out"
grep -q '"RebarStandard": 1' <<<"$out"
out=$("$prefix/bin/ziravuzod-calc" --example en)
grep -q '"Units": 0' <<<"$out"
echo "install OK"
