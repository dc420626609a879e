#!/usr/bin/env bash
# Sets up a fresh Debian machine (missing packages), builds the test build
# (AddressSanitizer and UBSan) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
hyg_install_packages test
cmake --preset test >/dev/null
cmake --build --preset test -j"$(nproc)"
ctest --preset test
