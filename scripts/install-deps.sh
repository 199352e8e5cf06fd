#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need. The libntfs-3g headers
# are unpacked into the build tree by CMake (the ntfs-3g packages themselves are never installed).
set -euo pipefail

packages=(
  cmake g++ pkg-config ninja-build
  qtbase5-dev qtbase5-dev-tools qtdeclarative5-dev qtquickcontrols2-5-dev libqt5svg5-dev
  qtbase5-private-dev qtdeclarative5-private-dev
  qttools5-dev-tools libqrencode-dev libblkid-dev libxcb1-dev libntfs-3g89
  libqt5sql5-sqlite qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-layouts
  qml-module-qtquick-controls2 qml-module-qtquick-templates2 qml-module-qtquick-shapes
  qml-module-qtgraphicaleffects qml-module-qt-labs-platform qml-module-qt-labs-settings
  qml-module-qt-labs-calendar qml-module-qtqml-models2 qml-module-qt-labs-qmlmodels
  qml-module-qttest qtdeclarative5-dev-tools xvfb xauth libgl1-mesa-dri qt5-image-formats-plugins
  sleuthkit libtsk-dev forensics-samples-ntfs sqlite3 util-linux fdisk zbar-tools xdotool x11-utils x11-xserver-utils openbox trayer imagemagick python3 procps
)

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# The build downloads the ntfs-3g-dev package (for its headers), so the package lists must know it.
if [ ${#missing[@]} -gt 0 ] || ! apt-cache show ntfs-3g-dev >/dev/null 2>&1; then
  $SUDO apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
