#!/bin/bash
# Random-play soak of the real game under the X server of tests/run_display.sh: a new profile, NEW GAME, then
# three minutes of random input in town 1 (throttle, steering, brake, handbrake, nitro, both mouse buttons and
# the wheel, the mouse's motion, the weapon keys, the camera, the map; never Escape). Fails when the game ends
# or its screen goes blank, when standard error holds a sanitizer report, when its memory grows by more than
# 32 MB after the first 20 s, or when it does not end cleanly with END (exit status 0).
# The seed of the random input is printed; MAROVEL_SOAK_SEED replays it, MAROVEL_SOAK_SECONDS sets the time.
# The memory is read in a settled state (no input held, the map closed, the high camera, six seconds on)
# after the first 20 s and at the end. Under AddressSanitizer the resident memory of one settled state swings
# by 20 MB and more from run to run (the allocator's caches and quarantine, the shadow memory), so what is
# checked is the live heap the sanitizer's allocator counts, its lowest over a second (the heap between
# frames), written by the preloaded helper (MAROVEL_HEAP_FILE); the resident memory is printed beside it.
# Without that helper the resident memory is checked. The quarantine is bounded to 4 MB for this run.
# Usage: soak.sh <marovel binary>
set -u
game="$1"
e2e_name=soak
source "$(dirname "$0")/e2e_lib.sh"

seed="${MAROVEL_SOAK_SEED:-$(($(date +%s%N) % 32768))}"
seconds="${MAROVEL_SOAK_SECONDS:-180}"
# The growth allowed after the first 20 s. The live heap of one settled state still moves with what the town
# holds at that moment (188 to 223 MB within one run, no leak among it), so the bound is what a reading can
# tell apart: a leak of more than 32 MB in the 160 s. Smaller leaks are the leak checker's at the exit and
# the benchmarks' allocation counts across frames.
growth_kb="${MAROVEL_SOAK_GROWTH_KB:-32768}"
echo "soak: seed $seed (MAROVEL_SOAK_SEED=$seed replays it), $seconds s of play"
RANDOM=$seed
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=4:allocator_release_to_os_interval_ms=500"

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2> /dev/null || echo 0; }
export MAROVEL_HEAP_FILE="$tmp/heap.txt"
heap_kb() { [ -s "$MAROVEL_HEAP_FILE" ] && echo $(($(cat "$MAROVEL_HEAP_FILE") / 1024)); }

# The reports of AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer on the game's standard error.
sanitizer_report() { grep -nE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error' "$errlog" | head -n 5; }

# ---- to the town: a new profile named on the keyboard, NEW GAME ----
start_game 1 ALSOFT_DRIVERS=null
name_new_profile
press Down space                                                  # NEW GAME
wait_for_timing
xdotool keyup F11
echo "soak: town ($SECONDS s)"

# ---- random play ----
# Keys held down across steps, and the mouse buttons held (1 fires the machine gun on, 3 is the handbrake).
drive_keys=(Up Down Left Right c x)
taps=(Tab m 1 2 3 4 5 6 e r space)
down_buttons=()
toggle_key() {
  local k="$1" h
  for h in "${held[@]}"; do
    if [ "$h" = "$k" ]; then
      release "$k"
      return
    fi
  done
  keydown "$k"
}
toggle_button() {
  local b="$1" d rest=()
  for d in "${down_buttons[@]}"; do
    if [ "$d" = "$b" ]; then
      xdotool mouseup "$b"
      for d in "${down_buttons[@]}"; do [ "$d" = "$b" ] || rest+=("$d"); done
      down_buttons=("${rest[@]}")
      return
    fi
  done
  xdotool mousedown "$b"
  down_buttons+=("$b")
}
release_everything() {
  local b
  for b in "${down_buttons[@]}"; do xdotool mouseup "$b"; done
  down_buttons=()
  [ "${#held[@]}" -gt 0 ] && release "${held[@]}"
}
# A key pressed long enough for a frame of the sanitizer build to see it.
tap() {
  xdotool keydown "$1"
  sleep 0.25
  xdotool keyup "$1"
}
# One random input, then a random pause of 0.1 to 0.6 s.
random_input() {
  local roll=$((RANDOM % 100))
  if [ "$roll" -lt 40 ]; then
    toggle_key "${drive_keys[$((RANDOM % ${#drive_keys[@]}))]}"
  elif [ "$roll" -lt 55 ]; then
    tap "${taps[$((RANDOM % ${#taps[@]}))]}"
  elif [ "$roll" -lt 75 ]; then
    xdotool click "$((1 + RANDOM % 5))"  # left, middle, right, wheel up, wheel down
  elif [ "$roll" -lt 85 ]; then
    toggle_button "$(((RANDOM % 2) * 2 + 1))"
  else
    xdotool mousemove_relative -- "$((RANDOM % 81 - 40))" "$((RANDOM % 81 - 40))"
  fi
  steps=$((steps + 1))
  sleep "0.$((1 + RANDOM % 6))"
}
is_map() { [ "$(share "$1" 0 0 1 1 "$parchment")" -ge 400 ]; }
is_chase_camera() { [ "$(share "$1" 0 0 1 0.04 "$sky")" -ge 400 ]; }  # the sky in the top rows
# The memory in a settled state, the same at each reading: no input held, the map closed, the high camera,
# six seconds on for the bus to stand and the allocator to settle. Sets mem (the live heap, or the resident
# memory without the helper) in kB; named $1 in the screenshot and the message.
settled_memory() {
  local f="$shots/settled-$1.png" heap
  release_everything
  sleep 0.5
  shot "$f"
  if is_map "$f"; then
    tap m
    sleep 0.5
    shot "$f"
  fi
  if is_chase_camera "$f"; then
    tap Tab
    sleep 0.5
    shot "$f"
  fi
  is_drawn "$f" || fail "$(basename "$f"): blank screen ($(colours "$f") colours)"
  is_map "$f" && fail "$(basename "$f"): the map did not close"
  is_chase_camera "$f" && fail "$(basename "$f"): the chase camera did not give way to the high camera"
  sleep 6
  kill -0 "$pid" 2> /dev/null || die "the game ended during the play"
  heap=$(heap_kb)
  mem=${heap:-$(rss_kb)}
  echo "soak: $1: $steps inputs, live heap $((${heap:-0} / 1024)) MB, resident $(($(rss_kb) / 1024)) MB (settled)"
}
# Random input until $1 s of play, with a screenshot and the resident memory every 20 s.
play_until() {
  while [ $((SECONDS - start)) -lt "$1" ]; do
    kill -0 "$pid" 2> /dev/null || { release_everything; die "the game ended after $((SECONDS - start)) s of play"; }
    random_input
    if [ $((SECONDS - start)) -ge "$next_sample" ]; then
      local f="$shots/play-$next_sample.png"
      shot "$f"
      echo "soak: $((SECONDS - start)) s, $steps inputs, resident $(($(rss_kb) / 1024)) MB, live heap $(($(heap_kb || echo 0) / 1024)) MB"
      is_drawn "$f" || fail "$(basename "$f"): blank screen ($(colours "$f") colours)"
      next_sample=$((next_sample + 20))
    fi
  done
}

# The first 20 s: every screen and effect once, in both cameras and over the speed blur, then random input;
# then the settled memory as the base. The GL driver (llvmpipe) compiles code for each new combination of
# drawing state and keeps it, and keeps its memory at what its largest frame needed (the map over the blur
# above all): a combination first met later reads as growth of several MB that is not the game's.
start=$SECONDS
next_sample=20
steps=0
map_once() {                             # the map over whatever is on screen, then closed
  tap m
  sleep 1
  tap m
}
map_once                                 # the map over camera 1
xdotool click 1 click 1                  # the weapon drawn, the pistol
tap 2
xdotool click 1 click 1                  # two rockets
tap 6
xdotool click 1                          # a mine
keydown Up x                             # the nitro: the speed blur
sleep 2
map_once                                 # the map over the blur
keydown c Left                           # the handbrake: smoke, marks, the screech inset
sleep 1
release_everything
tap Tab                                  # the chase camera with its fog
map_once
keydown Up x                             # the blur in the chase camera
sleep 1.5
map_once
xdotool click 1                          # a shot in it
keydown c                                # the handbrake in it
sleep 1
release_everything
tap Tab
play_until 20
settled_memory "after 20 s"
base=$mem
play_until "$seconds"
settled_memory "at the end"
what="resident memory"
[ -n "$(heap_kb)" ] && what="live heap"
echo "soak: $what after the first 20 s: $((base / 1024)) MB, at the end $((mem / 1024)) MB"
[ $((mem - base)) -le "$growth_kb" ] ||
  fail "$what grew by $(((mem - base) / 1024)) MB after the first 20 s (allowed $((growth_kb / 1024)) MB)"
report=$(sanitizer_report)
[ -z "$report" ] || fail "sanitizer report on standard error: $report"

# ---- the end: Escape, the pause screen's Return, END in the menu ----
end_from_town end
report=$(sanitizer_report)
if [ -n "$report" ]; then
  fail "sanitizer report on standard error at the end: $report"
  stderr_tail 60
fi

[ "$failures" -eq 0 ] || { echo "soak: $failures failure(s); replay with MAROVEL_SOAK_SEED=$seed"; exit 1; }
echo "soak: passed (seed $seed)"
