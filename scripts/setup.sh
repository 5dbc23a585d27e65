#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, test and run QUARB9.
# Does nothing when everything is already there.
set -euo pipefail
packages=(g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev libwxgtk3.2-dev
          xvfb xauth libopenblas-dev calculix-ccx python3 python3-pil python3-ezdxf emf2svg locales
          fonts-liberation
          clang libclang-rt-14-dev # the fuzz targets: clang with libFuzzer and the sanitizers' runtimes
          xdg-utils mousepad # the desktop opens the report file (and other text) in a text viewer
          shared-mime-info desktop-file-utils) # the .quarb file type takes effect (update-mime-database, update-desktop-database)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A decimal-comma locale, so the tests can show that model text does not depend on it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "setup: could not generate de_DE.UTF-8 (the locale test will be skipped)"
fi
