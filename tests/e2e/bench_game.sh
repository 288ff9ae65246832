#!/bin/bash
# Benchmark of the real game, each screen size under an X server of its own size (Xvfb, Mesa's llvmpipe), the
# peer game measured under the same server when it is installed. Per run and screen size: launch to the
# profile chooser (intro skipped), the menu's frame rate and resident memory, NEW GAME to the first in-game
# frame, then each town started by LOAD GAME of a saved run naming it: load time, frame rate while the bus
# drives a circle in camera 1 and in camera 2, the mean and worst time of each timing step (F11) in each
# camera, resident memory; then ten town loads in a row with the memory after each, and the allocations of
# a hundred in-game frames by owner. A summary gives each figure's range over the runs.
# Usage: bench_game.sh <marovel binary> <swap probe library> <data dir>
# Environment: BENCH_RUNS (3), BENCH_SIZES ("800x600 1280x1024"), BENCH_TOWNS ("1 2 3 4 5"), BENCH_DRIVE (4,
# seconds of frame counting per camera), BENCH_LOADS (10), BENCH_PEER (/usr/games/etr; "" skips the peer).
set -u
game=$(realpath "$1")
probe=$(realpath "$2")
data=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
runs="${BENCH_RUNS:-3}"
sizes="${BENCH_SIZES:-800x600 1280x1024}"
towns="${BENCH_TOWNS:-1 2 3 4 5}"
drive="${BENCH_DRIVE:-4}"
loads="${BENCH_LOADS:-10}"
peer="${BENCH_PEER-/usr/games/etr}"
[ -n "$peer" ] && [ ! -x "$peer" ] && peer=""

if [ -z "${BENCH_INNER:-}" ]; then
  results=$(mktemp)
  steps=$(mktemp)
  assets=$(mktemp)
  trap 'rm -f "$results" "$steps" "$assets"' EXIT
  # What a town's own pictures and models take once decoded, an estimate: every picture of the level set
  # (the pictures under gfx but the menu set's and the fonts, and the town's own under maps) and every model
  # picture as an RGBA texture of power-of-two sides with its mip levels, and the model files' bytes.
  for town in $towns; do
    {
      find "$data/gfx" -type f \( -name '*.png' -o -name '*.jpg' \) ! -path '*/mapsmini/*' ! -path '*/fonts/*' \
        ! -name role.png ! -name role2.png ! -name cursor.png ! -name loading.png ! -name loadingb.png
      find "$data/maps/map$town" "$data/models" -type f \( -iname '*.png' -o -iname '*.jpg' -o -iname '*.bmp' \)
    } | xargs identify -format '%w %h\n' 2> /dev/null |
      awk -v town="$town" -v models="$(find "$data/models" -name '*.ms3d' -printf '%s\n' | awk '{ s += $1 } END { print s }')" '
        function pot(n, p) { p = 1; while (p < n) p *= 2; return p }
        { s += pot($1) * pot($2) * 4 * 4 / 3 }
        END { printf "%s %.1f\n", town, (s + models) / 1048576 }' >> "$assets"
  done
  echo "bench_game: $runs run(s), sizes $sizes, towns $towns; load average $(cut -d' ' -f1-3 /proc/loadavg)"
  for run in $(seq 1 "$runs"); do
    for size in $sizes; do
      echo "== run $run, ${size}"
      MAROVEL_XVFB_SCREEN="${size}x24" BENCH_INNER="$size" BENCH_RESULTS="$results" BENCH_STEPS="$steps" BENCH_ASSETS="$assets" \
        "$here/../run_display.sh" "$0" "$game" "$probe" "$data"
    done
  done
  echo "== summary over $runs run(s) (min - max; load average now $(cut -d' ' -f1-3 /proc/loadavg))"
  awk -F'\t' '{
      k = $1; v = $2 + 0
      if (!(k in lo)) { order[++n] = k; lo[k] = v; hi[k] = v; unit[k] = $3 }
      if (v < lo[k]) lo[k] = v
      if (v > hi[k]) hi[k] = v
    }
    END {
      for (i = 1; i <= n; i++) {
        k = order[i]; f = unit[k] == "allocations" ? "%-58s %10d - %-10d %s\n" : "%-58s %10.3f - %-10.3f %s\n"
        printf f, k, lo[k], hi[k], unit[k]
      }
    }' \
    "$results"
  # Step times: frames of all runs together, per screen size and town, both cameras side by side.
  awk -F'\t' '{
      t = $1 " town " $2; k = t SUBSEP $4
      if (!(t in seen)) { seen[t] = 1; tables[++nt] = t }
      if (!(k in known)) { known[k] = 1; names[t, ++count[t]] = $4 }
      sum[k, $3] += $5; n[k, $3] += $7; if ($6 > worst[k, $3]) worst[k, $3] = $6
    }
    END {
      for (i = 1; i <= nt; i++) {
        t = tables[i]
        printf "%s: step times (ms), mean and worst over the timed frames of all runs\n", t
        printf "  %-10s %14s %10s %14s %10s\n", "step", "camera 1 mean", "worst", "camera 2 mean", "worst"
        for (j = 1; j <= count[t]; j++) {
          k = t SUBSEP names[t, j]
          printf "  %-10s %14.3f %10.3f %14.3f %10.3f\n", names[t, j], n[k, 1] ? sum[k, 1] / n[k, 1] : 0, worst[k, 1],
                 n[k, 2] ? sum[k, 2] / n[k, 2] : 0, worst[k, 2]
        }
      }
    }' "$steps"
  exit 0
fi

# ---- one screen size under its own X server ----
size="$BENCH_INNER"
W=${size%x*}
H=${size#*x}
case "$size" in
  640x480) rozdz=1 ;; 800x600) rozdz=2 ;; 1024x768) rozdz=3 ;; 1280x1024) rozdz=4 ;;
  *) echo "bench_game: no resolution index for $size"; exit 1 ;;
esac
tmp=$(mktemp -d)
work="$tmp/work"
home="$tmp/home"
userdir="$home/.local/share/Marovel"
mkdir -p "$work" "$userdir"
for d in gfx maps models music sfx; do ln -s "$data/$d" "$work/$d"; done
cp "$data/game.ini" "$work/"
printf '%s\n1\n0\n1\n05\n05\n0\n1\n1\n' "$rozdz" > "$work/config.dat"
{
  echo "BENCH_____"
  for i in 1 2 3 4 5 6 7 8 9; do echo "EMPTY_____"; done
} > "$work/profile.ini"
pid=""
peer_pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; [ -n "$peer_pid" ] && kill -9 "$peer_pid" 2>/dev/null; rm -rf "$tmp"' EXIT

# A saved run of slot 0 whose town is $1 (the run as a new game starts it).
saved_run() {
  printf '03\n10\n10\n100\n100\n100\n1\n1\n0\n0\n0\n000\n000\n000\n000\n000\n000\n000\n000\n000\n000\n000\n'
  printf '00000000\n000\n005\n%d\n0\n0\n' "$1"
}
saved_run 1 > "$userdir/savegame0.txt"

now() { date +%s.%N; }
since() { echo "$(now) - $1" | bc; }
hold=0.15
press() { for k in "$@"; do xdotool keydown "$k"; sleep "$hold"; xdotool keyup "$k"; sleep "$hold"; done; }
# One figure: printed, and kept for the summary under its name.
figure() {
  printf '%-58s %10.3f %s\n' "$1" "$2" "$3"
  printf '%s\t%s\t%s\n' "$1" "$2" "$3" >> "$BENCH_RESULTS"
}
rss_mb() { awk '/^VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
# Frames per second over $1 seconds, from the swap probe.
frame_rate() {
  local s1 c1 s2 c2
  read -r s1 c1 < "$tmp/swaps"
  sleep "$1"
  read -r s2 c2 < "$tmp/swaps"
  echo "scale=2; ($s2 - $s1) / ($c2 - $c1)" | bc
}
# Mean of Mesa's frame counter over $2 seconds, from the dump folder $1 (one sample a quarter second).
hud_rate() {
  local before after
  before=$(wc -l < "$1/fps" 2> /dev/null || echo 0)
  sleep "$2"
  after=$(wc -l < "$1/fps")
  sed -n "$((before + 2)),$((after))p" "$1/fps" | awk '{ s += $1; n++ } END { if (n) printf "%.2f", s / n; else print 0 }'
}
shot() { import -window root "$tmp/s.png" 2> /dev/null; }
pixel() {
  local x=$((W * $1 / 1000)) y=$((H * $2 / 1000))
  convert "$tmp/s.png" -format "%[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)]" info:
}
is_menu() { shot; read -r r g b < <(pixel 859 337); [ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 150 ]; }
is_pause() { shot; read -r r g b < <(pixel 131 115); [ "$r" -gt 180 ] && [ "$g" -gt 130 ] && [ "$b" -lt 110 ]; }
wait_until() {
  local t=0
  until "$1"; do
    kill -0 "$pid" 2> /dev/null || { echo "bench_game: the game ended while waiting ($1)"; tail -5 "$tmp/err"; exit 1; }
    t=$((t + 1))
    [ "$t" -gt 600 ] && { echo "bench_game: no screen for $1"; exit 1; }
    sleep 0.1
  done
}
timing_frames() { grep -c '^p\.kamera - ' "$tmp/err"; }
# Accepts the menu item under the cursor with F11 held; seconds until the in-game frame after the first
# prints its timing lines (the first frame reads F11 at its end).
start_town() {
  local before t0 t=0
  before=$(timing_frames)
  xdotool keydown F11
  t0=$(now)
  press space
  while [ "$(timing_frames)" -le "$before" ]; do
    t=$((t + 1))
    [ "$t" -gt 3000 ] && { xdotool keyup F11; echo "bench_game: no in-game frame within a minute"; exit 1; }
    sleep 0.01
  done
  since "$t0"
  xdotool keyup F11
}
# Sum, worst and count of each timing step's times (ms) in the stderr lines after line $1, one line per step
# after the prefix $2.
step_times() {
  tail -n +"$(($1 + 1))" "$tmp/err" | awk -v prefix="$2" '
    / - *[0-9.]+$/ {
      v = $NF * 1000; name = $0; sub(/[ -]+[0-9.]+$/, "", name)
      if (!(name in n)) order[++k] = name
      n[name]++; s[name] += v; if (v > w[name]) w[name] = v
    }
    END { for (i = 1; i <= k; i++) { m = order[i]; printf "%s\t%s\t%.4f\t%.4f\t%d\n", prefix, m, s[m], w[m], n[m] } }'
}
# Back to the menu through the pause screen; the cursor stays where it was.
to_menu() {
  press Escape
  wait_until is_pause
  press Return
  wait_until is_menu
  sleep 1.2   # the page slides in
}
# Frame rate and step times of town $1 in camera $2 with the bus driving a circle.
drive_camera() {
  local line
  xdotool keydown Up Left
  sleep 1
  figure "$size town $1 camera $2: frames per second" "$(frame_rate "$drive")" "fps"
  line=$(wc -l < "$tmp/err")
  xdotool keydown F11
  sleep 2
  xdotool keyup F11
  sleep 0.2
  xdotool keyup Up Left
  step_times "$line" "$size"$'\t'"$1"$'\t'"$2" >> "$BENCH_STEPS"
}

# Allocations of a hundred frames charged to their owners, the keys $2.. held meanwhile; the game's own call
# sites by function.
count_allocations() {
  local label="$1" line n t=0
  shift
  rm -f "$tmp/allocs"
  for k in "$@"; do xdotool keydown "$k"; done
  touch "$tmp/allocs.start"
  until [ -s "$tmp/allocs" ]; do
    sleep 0.1
    t=$((t + 1))
    [ "$t" -gt 600 ] && break
  done
  for k in "$@"; do xdotool keyup "$k"; done
  while read -r line; do
    case "$line" in
      site*) ;;
      *) n=${line#*: }; figure "$label, 100 frames: by ${line%%:*}" "${n%% *}" "allocations" ;;
    esac
  done < "$tmp/allocs"
  grep '^site' "$tmp/allocs" | sort -k3 -n -r | head -8 | while read -r _ off count; do
    echo "    game call site $(addr2line -f -C -s -e "$game" "$(printf '0x%x' $((off - 1)))" | tr '\n' ' ')x $count"
  done
}

# Launch to the chooser: Escape held skips the intro; the probe stamps the first frame with the play button.
mkdir -p "$tmp/hud"
t0=$(now)
(cd "$work" && exec env -u XDG_DATA_HOME HOME="$home" ALSOFT_DRIVERS=null LD_PRELOAD="$probe" \
  MAROVEL_PROBE_FILE="$tmp/swaps" MAROVEL_PROBE_PIXEL="$((W * 93 / 100)) $((H * 5 / 100)) 140 150 140" \
  MAROVEL_PROBE_PIXEL_FILE="$tmp/chooser" MAROVEL_PROBE_ALLOCS="$tmp/allocs" \
  GALLIUM_HUD=fps GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_PERIOD=0.25 GALLIUM_HUD_DUMP_DIR="$tmp/hud" \
  "$game" > /dev/null 2> "$tmp/err") &
pid=$!
xdotool keydown Escape 2> /dev/null
t=0
until [ -s "$tmp/chooser" ]; do
  sleep 0.01
  t=$((t + 1))
  [ "$t" -gt 6000 ] && { echo "bench_game: no chooser within a minute"; tail -5 "$tmp/err"; exit 1; }
  kill -0 "$pid" 2> /dev/null || { echo "bench_game: the game ended before the chooser"; tail -5 "$tmp/err"; exit 1; }
done
xdotool keyup Escape
figure "$size launch to the profile chooser" "$(echo "$(cat "$tmp/chooser") - $t0" | bc)" "s"

sleep 0.5
press space   # the profile of slot 0
wait_until is_menu
sleep 2
figure "$size menu: frames per second" "$(frame_rate 4)" "fps"
figure "$size menu: Mesa's frame counter" "$(hud_rate "$tmp/hud" 4)" "fps"
figure "$size menu: resident memory" "$(rss_mb "$pid")" "MB"
count_allocations "$size menu"

press Down   # NEW GAME
figure "$size NEW GAME to the first in-game frame" "$(start_town)" "s"
sleep 2
to_menu
press Up     # LOAD GAME

for town in $towns; do
  saved_run "$town" > "$userdir/savegame0.txt"
  figure "$size town $town: LOAD GAME to the first in-game frame" "$(start_town)" "s"
  sleep 1
  drive_camera "$town" 1
  press Tab
  drive_camera "$town" 2
  figure "$size town $town: resident memory" "$(rss_mb "$pid")" "MB"
  figure "$size town $town: own pictures and models decoded (estimate)" \
    "$(awk -v t="$town" '$1 == t { print $2 }' "$BENCH_ASSETS")" "MB"
  count_allocations "$size town $town" Up Left
  press Tab   # camera 1 again for the next town
  to_menu
done

rss_list=""
for i in $(seq 1 "$loads"); do
  set -- $towns
  n=$#
  shift $(((i - 1) % n))
  saved_run "$1" > "$userdir/savegame0.txt"
  if [ "$i" = 1 ]; then
    # The counter's control: a hundred frames from LOAD GAME on, the town's loading among them, where the
    # game does allocate.
    rm -f "$tmp/allocs"
    touch "$tmp/allocs.start"
  fi
  start_town > /dev/null
  if [ "$i" = 1 ]; then
    t=0
    until [ -s "$tmp/allocs" ] || [ "$t" -gt 600 ]; do sleep 0.1; t=$((t + 1)); done
    n=$(awk -F': ' '/^game:/ { split($2, a, " "); print a[1] }' "$tmp/allocs")
    figure "$size LOAD GAME and the frames after, 100 frames: by game (control)" "${n:-0}" "allocations"
  fi
  sleep 1
  rss_list="$rss_list $(rss_mb "$pid")"
  to_menu
done
echo "resident memory (MB) after each of $loads town loads:$rss_list"
figure "$size after $loads town loads: resident memory" "${rss_list##* }" "MB"
figure "$size menu after $loads town loads: resident memory" "$(rss_mb "$pid")" "MB"
figure "$size growth over the last $((loads - 1)) loads" \
  "$(echo "$rss_list" | awk '{ printf "%.1f", $NF - $1 }')" "MB"
kill -9 "$pid" 2> /dev/null
wait "$pid" 2> /dev/null
pid=""

# The peer under the same server: its first screen (the player choice), then its main menu.
if [ -n "$peer" ]; then
  mkdir -p "$tmp/peerhud"
  t0=$(now)
  GALLIUM_HUD=fps GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_PERIOD=0.25 GALLIUM_HUD_DUMP_DIR="$tmp/peerhud" \
    "$peer" > /dev/null 2>&1 &
  peer_pid=$!
  t=0
  until [ -s "$tmp/peerhud/fps" ] && [ "$(wc -l < "$tmp/peerhud/fps")" -ge 8 ]; do
    sleep 0.1
    t=$((t + 1))
    [ "$t" -gt 600 ] && break
  done
  sleep 1
  press Return
  sleep 2
  figure "$size peer's menu: Mesa's frame counter" "$(hud_rate "$tmp/peerhud" 4)" "fps"
  figure "$size peer's menu: resident memory" "$(rss_mb "$peer_pid")" "MB"
  kill "$peer_pid" 2> /dev/null
  wait "$peer_pid" 2> /dev/null
  peer_pid=""
fi
