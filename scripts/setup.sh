#!/usr/bin/env bash
# Installs what building and testing Pixvane needs on Debian, when missing.
set -euo pipefail

packages=(
  # one per line, sorted, so that additions do not collide
  appstream
  build-essential
  clang
  cmake
  cups-client
  cups-daemon
  dbus-daemon
  desktop-file-utils
  ffmpeg
  fonts-dejavu-core
  fonts-ipafont-gothic
  gsettings-desktop-schemas
  imagemagick
  libavif-bin
  libbenchmark-dev
  libclang-rt-14-dev
  libcups2-dev
  libdav1d6
  libde265-0
  libfile-mimeinfo-perl
  libgif-dev
  libgl-dev
  libglib2.0-bin
  libgmock-dev
  libgtest-dev
  libheif-dev
  libheif-examples
  libjpeg-turbo-progs
  libjpeg62-turbo-dev
  libjxl-dev
  libjxl-tools
  liblcms2-dev
  libnvtt-bin
  libopenjp2-7-dev
  libopenjp2-tools
  libpng-dev
  libsane-dev
  libsane1
  libtiff-dev
  libvips-tools
  libwebp-dev
  libxcb1-dev
  netpbm
  ninja-build
  openbox
  pkg-config
  pngcheck
  poppler-utils
  python3-pil
  qt6-base-dev
  qt6-base-dev-tools
  qt6-translations-l10n
  sane-utils
  shared-mime-info
  webp
  x11-utils
  xauth
  xdg-utils
  xdotool
  xvfb
  zlib1g-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
