#!/usr/bin/env bash
# Installs what the build needs (Debian packages) when missing, then configures and builds
# one of the presets in CMakePresets.json.
#   scripts/setup.sh [preset] [extra cmake args...]     (default: release)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build pkg-config python3
  libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core
  libopenal-dev libcurl4-openssl-dev libssl-dev nlohmann-json3-dev libspdlog-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-14 libclang-rt-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

preset=${1:-release}
shift || true
log=$(mktemp)
cmake --preset "$preset" "$@" > "$log" 2>&1 || { cat "$log"; rm -f "$log"; exit 1; }
rm -f "$log"
cmake --build --preset "$preset"
