#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and any named as arguments, when
# any is missing.
set -euo pipefail

packages=(
    cmake g++ make binutils clang-format tmux locales
    libgtest-dev libbenchmark-dev
    openjdk-17-jdk-headless libvecmath-java libjts-java libpdfbox2-java junit5
    libpolyclipping-dev libglu1-mesa-dev
    poppler-utils python3-ezdxf
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}" >&2
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
