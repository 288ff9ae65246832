#!/bin/bash
# Benchmark of the real game under the X server of tests/run_display.sh: launch to the profile chooser with the
# intro skipped, frames per second on the menu at 800 x 600, NEW GAME to the first in-game frame.
# Usage: bench_game.sh <marovel binary> <swap probe library> <data dir>
set -u
game="$1"
probe="$2"
data="$3"
tmp=$(mktemp -d)
work="$tmp/work"
mkdir -p "$work" "$tmp/home"
for d in gfx maps models music sfx; do ln -s "$data/$d" "$work/$d"; done
cp "$data/game.ini" "$data/profile.ini" "$work/"
printf '2\n1\n0\n1\n05\n05\n0\n1\n1\n' > "$work/config.dat"   # 800 x 600
W=800
H=600
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT

now() { date +%s.%N; }
press() { for k in "$@"; do xdotool keydown "$k"; sleep 0.3; xdotool keyup "$k"; sleep 0.3; done; }
green_button() {
  import -window root "$tmp/s.png" 2> /dev/null
  local g
  g=$(convert "$tmp/s.png" -format "%[fx:int(255*p{$((W * 93 / 100)),$((H * 95 / 100))}.g)]" info:)
  [ "$g" -gt 150 ]
}

t0=$(now)
(cd "$work" && exec env -u XDG_DATA_HOME HOME="$tmp/home" ALSOFT_DRIVERS=null LD_PRELOAD="$probe" \
   MAROVEL_PROBE_FILE="$tmp/swaps" "$game" > /dev/null 2> "$tmp/err") &
pid=$!
xdotool keydown Escape 2> /dev/null
until green_button; do sleep 0.02; done
t1=$(now)
xdotool keyup Escape
echo "launch to profile chooser (intro skipped): $(echo "$t1 - $t0" | bc) s"

press space
sleep 1
press Right Right Right Right Right Right Right Right Right Down Down space   # a profile named "__________"
sleep 3
read -r s1 c1 < "$tmp/swaps"
sleep 5
read -r s2 c2 < "$tmp/swaps"
echo "menu at 800x600: $(echo "scale=1; ($s2 - $s1) / ($c2 - $c1)" | bc) frames per second"

press Down                                     # NEW GAME
xdotool keydown F11
t2=$(now)
xdotool keydown space; sleep 0.3; xdotool keyup space
tries=0
until grep -q '^p\.kamera' "$tmp/err"; do
  sleep 0.02
  tries=$((tries + 1))
  if [ "$tries" -gt 3000 ]; then echo "no in-game frame within a minute"; exit 1; fi
done
t3=$(now)
xdotool keyup F11
echo "NEW GAME to the first in-game frame: $(echo "$t3 - $t2" | bc) s"
sleep 2
read -r s3 c3 < "$tmp/swaps"
sleep 3
read -r s4 c4 < "$tmp/swaps"
echo "in-game frame (steps built so far) at 800x600: $(echo "scale=1; ($s4 - $s3) / ($c4 - $c3)" | bc) frames per second"
kill -9 "$pid"
