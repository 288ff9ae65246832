#!/bin/sh
# The game started outside its data folder once printed 36 "cannot open" lines and showed a white screen. Now:
# one line on standard error naming the folder it looked in and how to start the game, nothing on standard
# output, exit status 1, and no file written. Usage: outside_data_test.sh <marovel binary>
set -u
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/gfx" "$dir/models"  # a part of the data tree is no data tree
cd "$dir" || exit 1
env -u DISPLAY HOME="$dir" "$game" > out.txt 2> err.txt
rc=$?
fail=0
[ "$rc" -eq 1 ] || { echo "exit status $rc (want 1)"; fail=1; }
[ "$(wc -l < err.txt)" -eq 1 ] || { echo "standard error is not one line:"; cat err.txt; fail=1; }
grep -q "no game data in $dir " err.txt || { echo "the line does not name $dir: $(cat err.txt)"; fail=1; }
grep -q "scripts/play.sh" err.txt && grep -q "cd build/data" err.txt ||
  { echo "the line does not say how to start the game: $(cat err.txt)"; fail=1; }
[ ! -s out.txt ] || { echo "standard output: $(cat out.txt)"; fail=1; }
written=$(ls -A | grep -v -x -e out.txt -e err.txt -e gfx -e models)
[ -z "$written" ] || { echo "files written: $written"; fail=1; }
[ "$fail" -eq 0 ] && echo "outside the data folder: $(cat err.txt)"
exit "$fail"
