#!/bin/sh
# Runs one test under an X server of its own (Xvfb with GLX, Mesa's llvmpipe) and OpenAL Soft's null output.
# Each test gets its own server so keyboard focus and grabs of one test never reach another.
set -u
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
export LIBGL_ALWAYS_SOFTWARE=1
export GALLIUM_DRIVER="${GALLIUM_DRIVER:-llvmpipe}"
size="${MAROVEL_XVFB_SCREEN:-1024x768x24}"
fifo_dir=$(mktemp -d)
mkfifo "$fifo_dir/fd"
Xvfb -displayfd 3 -screen 0 "$size" +extension GLX -nolisten tcp -noreset 3>"$fifo_dir/fd" 2>"$fifo_dir/xvfb.log" &
xpid=$!
read -r num < "$fifo_dir/fd"
if [ -z "${num:-}" ]; then
  echo "run_display.sh: Xvfb did not start" >&2
  cat "$fifo_dir/xvfb.log" >&2
  kill "$xpid" 2>/dev/null
  rm -rf "$fifo_dir"
  exit 1
fi
export DISPLAY=":$num"
"$@"
rc=$?
kill "$xpid" 2>/dev/null
wait "$xpid" 2>/dev/null
rm -rf "$fifo_dir"
exit $rc
