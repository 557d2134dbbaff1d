#!/usr/bin/env bash
# Builds the Debian package of Tandrel from ./build into ./build/package (or the folder given).
#   scripts/package.sh [--no-build] [output-folder]
# --no-build packages what ./build already holds (the test suite does this).
# CPack rather than a debian/ folder: the install rules already live in CMake, and CPack packs
# the existing build dir without a second, from-scratch build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=yes
if [ "${1:-}" = "--no-build" ]; then
  build=no
  shift
fi
out=$(realpath -m "${1:-build/package}")

if [ "$build" = yes ]; then
  scripts/install-deps.sh
  [ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)" --target tandrel TandrelMpv TandrelDocs
fi

# The QML modules are loaded by name at run time, so dpkg-shlibdeps cannot see them: find the
# modules the views import and the packages that ship them.
qtqml=$(qmake6 -query QT_INSTALL_QML 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/qml)
qmldeps=$(/usr/lib/qt6/libexec/qmlimportscanner -rootPath "$root/app" -importPath "$qtqml" 2>/dev/null |
  python3 -c '
import json, sys
for entry in json.load(sys.stdin):
    if entry.get("type") == "module" and entry.get("path"):
        print(entry["path"] + "/qmldir")' |
  xargs -r dpkg -S 2>/dev/null | cut -d: -f1 | sort -u | paste -sd, | sed 's/,/, /g')
[ -n "$qmldeps" ] || { echo "package.sh: found no QML module packages" >&2; exit 1; }

mkdir -p "$out"
rm -f "$out"/tandrel_*.deb
cpack --config build/CPackConfig.cmake -B "$out" -D CPACK_DEBIAN_PACKAGE_DEPENDS="$qmldeps" >"$out/cpack.log" ||
  { cat "$out/cpack.log" >&2; exit 1; }
rm -rf "$out/_CPack_Packages"
ls "$out"/tandrel_*.deb
