#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# Sourced by run.sh (the programs) and test.sh (the programs, tests and benchmarks).

hyg_packages=(
  cmake g++ make pkg-config          # the tool chain
  libncurses-dev                     # the terminal presenter (ncursesw)
  libsdl2-dev                        # the window presenter
  libpng-dev zlib1g-dev              # PNG snapshots, compressed console fonts
  libsdl2-gfx-dev                    # the 8x8 PC character set (a header of this package)
  console-setup-linux                # the 8x16 PC character set (console fonts)
  locales                            # a UTF-8 locale for the terminal
  python3-dev python3-pybind11 python3-numpy  # the Python module import hygromap
  nlohmann-json3-dev                 # the air processes' sequence files (JSON)
  libcpp-httplib-dev                 # hygro serve's HTTP server
  librsvg2-dev libcairo2-dev         # charts drawn as PNG and PDF from their SVG
)

hyg_test_packages=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  python3-pytest python3-dask python3-distributed  # the Python module's tests
  python3-venv python3-pip python3-wheel           # its pip install into a virtual environment
  tmux                               # the terminal end-to-end tests
  xvfb xterm xdotool xauth           # the sixel and window end-to-end tests (an X server, a VT340)
  libx11-dev                         # their close request to a window
  imagemagick                        # their screenshots
  man-db                             # the installed manual pages are rendered
  desktop-file-utils                 # the installed desktop entry is checked
  clang-tidy                         # the naming rule (run-clang-tidy), a test of the suite
  python3-selenium chromium chromium-driver  # hygro serve's page in a headless browser
  python3-matplotlib                 # the chart benchmark's comparison (bench/bench_chart_matplotlib.py)
)

# The missing packages of the build, and with "test" those of the test build too.
hyg_missing_packages() {
  local package
  local wanted=("${hyg_packages[@]}")
  [ "${1:-}" = test ] && wanted+=("${hyg_test_packages[@]}")
  for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || echo "$package"
  done
}

# Installs what hyg_missing_packages names (pass "test" for the test build).
hyg_install_packages() {
  local missing
  missing=$(hyg_missing_packages "${1:-}")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "These Debian packages are missing; please install them (as root):" >&2
    echo "  apt-get install" $missing >&2
    return 1
  fi
  echo "Installing:" $missing
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing >/dev/null
}
