#!/usr/bin/env bash
# Sets up a fresh Debian machine (missing packages), builds, and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
hyg_install_packages
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" >/dev/null
exec build/bin/hygromap "$@"
