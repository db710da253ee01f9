#!/usr/bin/env bash
# Installs every Debian package that the build, the programs and the tests need.
# Idempotent: quiet and quick when everything is already there.
# --build installs only what the build needs (scripts/test.sh installs the rest beside its builds).
# --bench adds what only the measuring scripts need: Debian's chromium (the yardstick browser of
# scripts/bench.sh) and linux-perf (where a wake-up's time goes).
set -euo pipefail

# What the build needs: the compilers and tools, the libraries' headers, sqlite3 (it makes the
# program folder's database) and the fonts it copies into the program folder.
# g++ rather than build-essential: the build runs on Ninja and needs neither make nor dpkg-dev.
# ca-certificates: the build fetches the page libraries over HTTPS.
BUILD_PACKAGES=(
  g++ cmake ninja-build pkg-config git lld ca-certificates ccache
  qt6-base-dev qt6-base-dev-tools qt6-webengine-dev qt6-webchannel-dev qt6-declarative-dev
  libgl-dev libxkbcommon-dev libxcb1-dev libxcb-shape0-dev libxcb-composite0-dev
  libmpv-dev libqrcodegencpp-dev
  googletest libgtest-dev libbenchmark-dev
  sqlite3 libsqlite3-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 fonts-dseg
)
# What the programs and the tests need as they run.
# Xorg with its dummy driver and xrandr: the tests' X screens of several monitors (Xvfb has one).
# gdb: a test executable that crashes prints where each of its threads stood.
RUN_PACKAGES=(
  libqt6sql6-sqlite libqt6webenginecore6-bin qt6-image-formats-plugins
  xvfb xauth x11-utils xdotool openbox picom fontconfig
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  fonts-wqy-microhei fonts-noto-color-emoji fonts-noto-core fonts-noto-cjk
  ffmpeg zbar-tools gdb
)

PACKAGES=("${BUILD_PACKAGES[@]}")
case "${1:-}" in
  --build) ;;
  --bench) PACKAGES+=("${RUN_PACKAGES[@]}" chromium linux-perf) ;;
  *) PACKAGES+=("${RUN_PACKAGES[@]}") ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Without root and without sudo nothing can be installed here: say what is missing and the one
# command that installs it, and stop.
cannot_install() {
  echo "install-deps: these packages are missing: ${missing[*]}" >&2
  echo "install-deps: $1; as root, install them with:" >&2
  echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
}

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || cannot_install "they cannot be installed without root (no sudo here)"
    SUDO="sudo"
  fi
  echo "install-deps: installing ${missing[*]}"
  $SUDO apt-get update -qq || cannot_install "apt-get update failed"
  # Unpacked without a disk sync per file (most of a fresh machine's set-up time otherwise); a
  # set-up cut off by a power loss is run again.
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
    -o Dpkg::Options::=--force-unsafe-io "${missing[@]}" >/dev/null || cannot_install "apt-get install failed"
fi
