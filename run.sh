#!/usr/bin/env bash
# Sets up a fresh Debian machine (missing packages), builds the five programs (only what
# changed, with the build's progress shown) and starts the calculator in the directory
# this script was called from, where its report file then goes.
set -euo pipefail
source="$(cd "$(dirname "$0")" && pwd)"
(
  cd "$source"
  source scripts/setup.sh
  hyg_install_packages
  cmake --preset default >/dev/null
  cmake --build --preset default -j"$(nproc)"
)
exec "$source/build/bin/hygromap" "$@"
