#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages the project needs that are missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libcups2-dev
  libsqlite3-dev pxlib-dev
  fonts-liberation2 fontconfig libfontconfig-dev libpng-dev fonts-ipafont-gothic
  fonts-dejavu-core fonts-urw-base35 fonts-linuxlibertine fonts-dancingscript fonts-le-murmure
  ccache
  libmuparser-dev xdg-utils
  libzint-dev zbar-tools
  poppler-utils
  libpocketsphinx-dev libsphinxbase-dev pocketsphinx pocketsphinx-en-us sphinxbase-utils sphinxtrain
  flite qt6-multimedia-dev
  libhunspell-dev hunspell-en-us
  libsane-dev libsane1
  qt6-image-formats-plugins libqt6svg6 adwaita-icon-theme
  libglib2.0-dev
  libgumbo-dev chromium libjpeg-turbo-progs
  tidy python3-html5lib
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
