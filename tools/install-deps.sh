#!/usr/bin/env bash
# Installs the system packages the project builds, tests and runs with.
# Safe to run again: quiet, and without touching apt, when all are present.
# With --fuzz also the toolchain of the fuzzing build (tools/fuzz.sh).
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config ccache git
  # libraries of the game
  libsqlcipher-dev rapidjson-dev libtinyxml2-dev libvorbisidec-dev libogg-dev
  zlib1g-dev libminizip-dev libssl-dev libcurl4-openssl-dev libpng-dev libfreetype-dev
  libboost-dev fonts-ipafont-gothic libsdl2-dev
  # the application package's sounds (its pictures use libpng, FreeType and the font above)
  vorbis-tools
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev sqlcipher openssl unzip
  # the renderer's benchmark draws the same images through pixman beside it,
  # the JSON benchmark parses through simdjson beside RapidJSON
  libpixman-1-dev libsimdjson-dev
  # the bad-network roads' links between network namespaces (tools/netns-link.sh):
  # delay by vde's switch and wirefilter, loss and cuts by nftables
  vde2 nftables iproute2
)
if [[ "${1:-}" == --fuzz ]]; then
  # clang 16 is the first of Debian's to build this tree (C++20 aggregates
  # initialised with parentheses); its runtime package holds libFuzzer and
  # the sanitizers.
  packages+=(clang-16 libclang-rt-16-dev)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
# Node.js may come from another packaging than Debian's; any working node and npm will do.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null 2>&1 || { echo "install-deps: need root to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
