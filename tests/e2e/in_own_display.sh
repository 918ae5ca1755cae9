#!/usr/bin/env bash
# Runs one whole-program test in an X server of its own, so that tests run side by
# side never see each other's windows, keys or window manager.
# Usage: in_own_display.sh <test script> [its arguments...]
set -uo pipefail
source "$(dirname "$0")/../../scripts/display.bash"
# Wider than the game's 1366 x 768 window, as a desktop is.
in_display 1920x1080 bash "$@"
