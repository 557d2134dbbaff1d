#!/usr/bin/env bash
# Installs the Debian 12 packages Tandrel builds, runs and tests with (only the missing ones).
# Usage: scripts/install-deps.sh [--fuzz]   (--fuzz: also clang and libFuzzer, for fuzz.sh)
set -euo pipefail
PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libqt6opengl6-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtqml-workerscript qml6-module-qtquick-templates
  qml6-module-qtquick-shapes qml6-module-qttest qml6-module-qtqml
  qt6-qpa-plugins
  libmpv-dev mpv ffmpeg
  libsqlite3-dev libssl-dev openssl uuid-dev libuchardet-dev zlib1g-dev libgooglepinyin0-dev
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  xvfb xauth x11-utils xdotool openbox libx11-dev libxtst-dev
  dbus-daemon
  libsdl2-dev libsdl2-2.0-0
  rclone apache2 apache2-utils curl
  fonts-dejavu-core fonts-noto-cjk
  dpkg-dev lintian desktop-file-utils appstream
  # HDMI-CEC: the headers to build, the library the tests open
  libcec-dev libcec6
  # IR remotes: the journey runs a real lircd and simulates buttons with irsend
  lirc
)
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
