#!/usr/bin/env bash
# Shared by ./play and ./test: installs the Debian packages the build needs (only the missing
# ones), then configures and builds into the given folder.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libbox2d-dev libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libspdlog-dev libssl-dev libcurl4-openssl-dev libcpp-httplib-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-noto-cjk fonts-thai-tlwg
  libcli11-dev python3
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  mold  # the faster linker, used when present
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# build <dir> <cmake args...>; CMAKE_BUILD_PARALLEL_LEVEL caps the compile jobs (default: every core)
# and CMAKE_CXX_COMPILER_LAUNCHER names the compiler launcher (default: ccache when installed).
build() {
  local dir="$1"
  shift
  local launcher=()
  if [ -n "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$CMAKE_CXX_COMPILER_LAUNCHER")
  elif command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
}
