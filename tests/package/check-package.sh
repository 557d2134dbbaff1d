#!/usr/bin/env bash
# check-package.sh <source dir> <scratch dir>
set -euo pipefail
source=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
fail() { echo "FAIL: $*" >&2; exit 1; }

deb=$("$source/scripts/package.sh" --no-build "$scratch/out" | tail -n1)
[ -f "$deb" ] || fail "no package built"
echo "package: $deb"

# Errors fail; warnings are reported but allowed.
lintian --tag-display-limit 0 --fail-on error "$deb" | tee "$scratch/lintian.txt" ||
  fail "lintian reports errors"

root=$scratch/root
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/tandrel.desktop" || fail "desktop entry"
metainfo=$(find "$root/usr/share/metainfo" -name '*.metainfo.xml')
[ -n "$metainfo" ] || fail "no metainfo"
appstreamcli validate --no-net "$metainfo" || fail "metainfo"

for size in 16x16 32x32 48x48 64x64 128x128 256x256; do
  [ -s "$root/usr/share/icons/hicolor/$size/apps/tandrel.png" ] || fail "no $size icon"
done
[ -s "$root/usr/share/man/man1/tandrel.1.gz" ] || fail "no man page"
man -l "$root/usr/share/man/man1/tandrel.1.gz" 2>&1 | grep -q TANDREL_VENDOR_BASE_URL ||
  fail "man page does not render"

# Dependencies come from dpkg-shlibdeps: the engine's libmpv must be among them.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
grep -q 'libmpv' <<<"$depends" || fail "libmpv missing from Depends"
grep -q 'qml6-module-qtquick' <<<"$depends" || fail "QML modules missing from Depends"
# libcec is opened at run time: recommended, never required.
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Recommends: $recommends"
grep -q 'libcec6' <<<"$recommends" || fail "libcec6 missing from Recommends"
! grep -q 'libcec' <<<"$depends" || fail "libcec required instead of recommended"

# The unpacked program must find its private libraries through RUNPATH alone.
program=$root/usr/bin/tandrel
unset LD_LIBRARY_PATH
version=$(QT_QPA_PLATFORM=minimal "$program" --version) || fail "installed tandrel --version failed"
echo "$version"
[ "$version" = "tandrel $(dpkg-deb -f "$deb" Version)" ] || fail "unexpected version: $version"
found=$(ldd "$program" | awk '/libApp\.so/ { print $3 }')
[ -n "$found" ] && [ "$(realpath "$found")" = "$(realpath "$root"/usr/lib/*/tandrel/libApp.so.1)" ] ||
  fail "the program takes libApp from ${found:-nowhere}, not from the package"
# The program opens the engine by file name beside libApp when the first player starts:
# it must load on its own (RUNPATH $ORIGIN) and offer its entry point.
python3 - "$root" <<'PY' || fail "the packaged engine library does not load"
import ctypes, glob, sys
engine = glob.glob(sys.argv[1] + "/usr/lib/*/tandrel/libTandrelMpv.so")[0]
ctypes.CDLL(engine).tandrel_create_media_engine
PY
echo "package checks passed"
