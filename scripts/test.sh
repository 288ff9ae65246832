#!/bin/sh
# Sets everything up, then runs every test (display tests each under their own Xvfb, sound through
# OpenAL Soft's null output).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc 2>/dev/null || echo 4)
export ALSOFT_DRIVERS=null
cd "$root/build"
ctest --output-on-failure -j "$jobs" "$@"
