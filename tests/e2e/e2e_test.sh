#!/bin/bash
# End-to-end run of the real game under the X server of tests/run_display.sh: a new profile on the on-screen
# keyboard, the options page, a new game in town 1 (the comic frame, the ground, the bus and the HUD, the
# weapons, the pause and its files, driving with the handbrake's marks, the sky of the chase camera, the
# town alive, the map, the timing lines), END; a second run that loads a saved run with every bus unlocked
# (the parked buses at the depot) and is interrupted on the pause screen; a third without a sound device that
# is terminated in the menu; a fourth interrupted in the profile chooser. Checks the files byte for byte and
# the screens by pixel probes at known places; fails on a blank screen.
# Usage: e2e_test.sh <marovel binary>
set -u
game="$1"
e2e_name=e2e
source "$(dirname "$0")/e2e_lib.sh"

# Fails with $1 when the share of colour $3 in the box $4..$7 of screenshot $2 is not within [$8, $9].
expect_share() {
  local what="$1" f="$2" colour="$3" lo="$8" hi="$9" got
  got=$(share "$f" "$4" "$5" "$6" "$7" "$colour")
  if [ "$got" -lt "$lo" ] || [ "$got" -gt "$hi" ]; then
    fail "$(basename "$f" .png): $what: $got per mille (want $lo..$hi)"
  fi
}
# The pixels of the town that differ between screenshots $1 and $2: the whole screen but the HUD (score,
# weapon panel, radar, tutorial panel) and the bus with its aim marker at the centre.
town_changes() {
  local all hud
  all=$(changed "$1" "$2" 0 0 1 1)
  hud=$(($(changed "$1" "$2" 0 0 0.1 0.09) + $(changed "$1" "$2" 0.84 0 1 0.17) + $(changed "$1" "$2" 0 0.68 0.3 1) +
    $(changed "$1" "$2" 0.38 0.83 0.95 1) + $(changed "$1" "$2" 0.42 0.4 0.58 0.75)))
  echo $((all - hud))
}
# Fails with $1 unless at least $4 pixels of the town in screenshot $2 differ from a screenshot saved as $3
# 3 s later, or one of those taken every 3 s after it up to 12 s (no car may be in view for a while).
expect_town_moved() {
  local t moved=0
  for t in 3 6 9 12; do
    sleep 3
    shot "$3"
    moved=$(town_changes "$2" "$3")
    [ "$moved" -ge "$4" ] && return
  done
  fail "$1: the town did not change in 12 s after $(basename "$2") ($moved pixels)"
}
# The bus at the centre of the screen: at least $2 per mille (200 by default) of the box is its yellow. Turned
# across the screen the bus fills half the box; while it drives the camera trails it by a few pixels.
expect_bus_centred() { expect_share "the bus at the centre" "$1" "$yellow" 0.47 0.40 0.53 0.56 "${2:-200}" 1000; }
# The HUD of a running town: the radar ring with both gauges around (0.15 w, 0.15 h), the score at the top left.
expect_hud() {
  expect_share "the radar ring" "$1" "$ring" 0.03 0.71 0.27 0.99 10 100
  expect_share "the radar's road cells" "$1" "$white" 0.09 0.78 0.21 0.92 50 500
  expect_share "the nitro gauge" "$1" "$gauge_blue" 0.05 0.80 0.075 0.90 250 1000
  expect_share "the damage gauge" "$1" "$gauge_orange" 0.225 0.80 0.25 0.90 250 1000
  expect_share "the score" "$1" "$white" 0.015 0.03 0.06 0.075 30 400
}
# Camera 1 looks down on the ground picture: grass at the right, the road above the bus, no sky at the top.
expect_ground() {
  expect_share "the grass" "$1" "$grass" 0.8 0.45 1 0.7 300 1000
  expect_share "the road" "$1" "$asphalt" 0.55 0.2 0.75 0.32 500 1000
  expect_share "no sky" "$1" "$sky" 0 0 1 0.04 0 50
}
# The buses parked at the depot left of the bus: none with no bus unlocked, buses 1 and 2 with five unlocked.
expect_depot() {
  expect_share "parked bus 1" "$1" "$bus_red" 0.355 0.49 0.39 0.545 "$2" "$3"
  expect_share "parked bus 2" "$1" "$bus_blue" 0.235 0.49 0.27 0.545 "$2" "$3"
}

free9=''
for i in 1 2 3 4 5 6 7 8 9; do free9="${free9}EMPTY_____\n"; done

# The statistics file: nine lines of three digits, the shots fired (line 5) given as $1.
check_stats() {
  local f="$userdir/stats0.txt"
  [ -f "$f" ] || { fail "stats0.txt missing"; return; }
  local text
  text=$(tr '\n' '|' < "$f")
  [[ "$text" =~ ^00[0-9]\|00[0-9]\|00[0-9]\|00[0-9]\|$1\|00[0-9]\|00[0-9]\|[0-5][0-9][0-9]\|000\|$ ]] ||
    fail "stats0.txt: $text"
}
# The saved run of a new game after a pistol shot, a rocket and a mine: one rocket and one mine fewer; the
# damage and the score depend on what the rocket met.
check_run_after_shots() {
  local f="$userdir/savegame0.txt"
  [ -f "$f" ] || { fail "savegame0.txt missing"; return; }
  local text
  text=$(tr '\n' '|' < "$f")
  [[ "$text" =~ ^02\|10\|10\|100\|[0-9]{3}\|100\|1\|1\|0\|0\|0\|(000\|){11}[0-9]{8}\|000\|004\|1\|0\|0\|$ ]] ||
    fail "savegame0.txt after the shots: $text"
}

# ---- run 1: a new profile, the options page, a new game in town 1, END ----
start_game 1 ALSOFT_DRIVERS=null
wait_for is_drawn intro
name_new_profile
press Down Down Down space                                 # OPTIONS
sleep 2
shot "$shots/options.png"; is_drawn "$shots/options.png" || fail "options: blank screen"
press Down Down Right                                      # resolution 800x600
press Down Down Down Left                                  # volume 40
shot "$shots/options-changed.png"
press Down Down Down space                                 # BACK
sleep 2
press Down space                                           # NEW GAME
wait_for_timing
shot "$shots/town-first.png"
xdotool keyup F11
check_timing 1
echo "e2e: town ($SECONDS s, $timed_frames frames timed)"
# The first frames: the comic frame covers the edges.
expect_share "the comic frame at the left" "$shots/town-first.png" "$cream" 0 0.2 0.03 0.8 600 1000
expect_share "the comic frame at the right" "$shots/town-first.png" "$cream" 0.97 0.2 1 0.8 600 1000

# A few seconds in: the frame is gone; the ground, the bus, the HUD, the tutorial panel, the banner.
sleep 4
shot "$shots/town.png"
is_drawn "$shots/town.png" || fail "town: blank screen"
expect_share "no comic frame" "$shots/town.png" "$cream" 0 0.2 0.03 0.8 0 100
expect_ground "$shots/town.png"
expect_bus_centred "$shots/town.png"
expect_hud "$shots/town.png"
expect_share "the tutorial panel" "$shots/town.png" "$dark" 0.42 0.87 0.9 0.95 600 1000
expect_share "the tutorial panel's left end" "$shots/town.png" "$dark" 0.3 0.87 0.38 0.95 0 200
expect_share "the tutorial panel's right end" "$shots/town.png" "$dark" 0.95 0.87 1 0.95 0 200
expect_share "the banner" "$shots/town.png" "$red" 0.2 0.42 0.8 0.7 40 400
expect_depot "$shots/town.png" 0 20

# The weapons, the bus standing: a first click draws the weapon (its panel at the top right, the aim marker on
# the bus between the banner's lines), a second fires the pistol; 2 and a click fire a rocket, 6 and a click
# lay a mine.
click 1
sleep 0.3
shot "$shots/weapon-drawn.png"
[ "$(differs "$shots/town.png" "$shots/weapon-drawn.png" 0.86 0.01 0.98 0.15)" -ge 300 ] ||
  fail "weapon-drawn: no weapon panel at the top right"
# The marker counts red or orange, 34-70 per mille (the least at the pulse's smallest size); a fallen leaf in
# the box, red or orange, counts 9.
aim_before=$(share "$shots/town.png" 0.45 0.485 0.55 0.55 "$aim")
aim_drawn=$(share "$shots/weapon-drawn.png" 0.45 0.485 0.55 0.55 "$aim")
[ "$aim_before" -le 20 ] || fail "town: an aim marker before the weapon is drawn ($aim_before per mille)"
[ "$aim_drawn" -ge 20 ] && [ "$aim_drawn" -le 500 ] && [ $((aim_drawn - aim_before)) -ge 15 ] ||
  fail "weapon-drawn: no aim marker ($aim_before then $aim_drawn per mille)"
click 1                                                    # the pistol
press 2
shot "$shots/weapon-rockets.png"
click 1                                                    # a rocket
press 6
shot "$shots/weapon-mines.png"
click 1                                                    # a mine
[ "$(differs "$shots/weapon-drawn.png" "$shots/weapon-rockets.png" 0.88 0.03 0.96 0.13)" -ge 50 ] ||
  fail "weapon-rockets: the panel does not show another weapon after 2"
[ "$(differs "$shots/weapon-rockets.png" "$shots/weapon-mines.png" 0.88 0.03 0.96 0.13)" -ge 50 ] ||
  fail "weapon-mines: the panel does not show another weapon after 6"
sleep 1

# The pause saves the run and the statistics; RESUME goes back to the town.
press Escape
wait_for is_pause pause
press Return
wait_for is_menu menu-after-pause
check_run_after_shots
check_stats 002
press Up Up Up space                                       # RESUME
sleep 2

# Driving: the throttle turns the bus left into the depot's lot, straight on, then the handbrake.
shot "$shots/before-drive.png"
expect_bus_centred "$shots/before-drive.png"
keydown Up Left
sleep 1.2
release Left
shot "$shots/throttle.png" &
sleep 0.6
keydown c
sleep 0.8
release c Up
wait $!
sleep 2
shot "$shots/handbrake.png"
[ "$(differs "$shots/before-drive.png" "$shots/throttle.png" 0 0.1 1 0.7)" -ge 300 ] ||
  fail "throttle: the picture did not change while driving"
expect_bus_centred "$shots/throttle.png" 100
expect_bus_centred "$shots/handbrake.png"
before=$(share "$shots/before-drive.png" 0.6 0.33 0.84 0.53 "$mark")
after=$(share "$shots/handbrake.png" 0.6 0.33 0.84 0.53 "$mark")
[ "$after" -ge 20 ] && [ $((after - before)) -ge 12 ] ||
  fail "handbrake: no skid marks behind the bus ($before then $after per mille)"

# Camera 2 shows the sky in the top rows; standing, the town moves on.
press Tab
sleep 2
shot "$shots/camera2.png"
expect_share "the sky" "$shots/camera2.png" "$sky" 0 0 1 0.04 400 1000
# A frozen town changes no pixel (llvmpipe draws the same frame the same); a car passing changes thousands,
# the spinning pick-ups and falling leaves alone a hundred or so.
expect_town_moved "camera 2, standing" "$shots/camera2.png" "$shots/camera2-later.png" 50
is_drawn "$shots/camera2-later.png" || fail "camera2-later: blank screen"

# M opens the map over the whole screen with its legend at the bottom left; M closes it.
press m
sleep 0.5
shot "$shots/map.png"
expect_share "the map's background" "$shots/map.png" "$parchment" 0 0 1 1 400 1000
expect_share "the map over the top left" "$shots/map.png" "$parchment" 0.02 0.1 0.3 0.6 700 1000
expect_share "the map legend" "$shots/map.png" "$dark" 0.01 0.74 0.28 0.98 600 1000
expect_share "no radar under the map" "$shots/map.png" "$ring" 0.03 0.71 0.27 0.99 0 2
press m
sleep 0.5
shot "$shots/map-closed.png"
expect_share "no map" "$shots/map-closed.png" "$parchment" 0 0 1 1 0 100
expect_hud "$shots/map-closed.png"

# The timing lines go on, 23 a frame in their order.
from=$(($(wc -l < "$errlog") + 1))
xdotool keydown F11
sleep 1
xdotool keyup F11
sleep 0.5
check_timing "$from"
echo "e2e: timing lines after play ($timed_frames frames)"

end_from_town end
expect_bytes "$work/config.dat" '2\n1\n0\n1\n05\n04\n0\n1\n1\n'
expect_bytes "$work/profile.ini" "ABC_______\n$free9"
expect_bytes "$userdir/cfg.txt" '24\n'
[[ "$(tr '\n' '|' < "$userdir/savegame0.txt")" =~ ^([0-9]+\|){25}1\|0\|0\|$ ]] ||
  fail "savegame0.txt at the end: $(tr '\n' '|' < "$userdir/savegame0.txt")"

# ---- run 2: a saved run with every bus unlocked (at 800 x 600 now); Ctrl-C on the pause screen ----
W=800
H=600
unlocked_run='03\n10\n10\n100\n100\n100\n1\n1\n0\n0\n0\n000\n000\n000\n000\n000\n000\n000\n000\n000\n000\n000\n00000000\n000\n005\n1\n5\n0\n'
printf '%b' "$unlocked_run" > "$userdir/savegame0.txt"
start_game 2 ALSOFT_DRIVERS=null
wait_for is_chooser chooser2 Escape
press space
wait_for is_menu menu2
press space                                                # LOAD GAME (the cursor starts on it)
wait_for_timing
xdotool keyup F11
sleep 4
shot "$shots/town2.png"
echo "e2e: town2 ($SECONDS s)"
is_drawn "$shots/town2.png" || fail "town2: blank screen"
expect_bus_centred "$shots/town2.png"
expect_depot "$shots/town2.png" 300 1000
press Escape
wait_for is_pause pause2
quit_by INT "pause screen"                                 # leaves the pause as a click does, then ends
expect_bytes "$work/config.dat" '2\n1\n0\n1\n05\n04\n0\n1\n1\n'
expect_bytes "$work/profile.ini" "ABC_______\n$free9"
expect_bytes "$userdir/savegame0.txt" "$unlocked_run"
check_stats 002

# ---- run 3: no sound device; a second profile named on the keyboard, then the window is closed ----
start_game 3 ALSOFT_DRIVERS=no_such_output
wait_for is_chooser chooser3 Escape
grep -q 'ALSOFT_DRIVERS=null' "$errlog" || fail "no line on standard error about the missing sound device"
press Down space
wait_for is_keyboard keyboard3
press Right Right Right Right Right Right Right Right Right Down Down space   # END at once: "__________"
wait_for is_menu menu3
quit_by TERM menu
ninth=''
for i in 1 2 3 4 5 6 7 8; do ninth="${ninth}EMPTY_____\n"; done
expect_bytes "$work/profile.ini" "ABC_______\n__________\n$ninth"
expect_bytes "$userdir/savegame1.txt" '998\n'

# ---- run 4: Ctrl-C in the profile chooser, which once ran on for minutes ----
start_game 4 ALSOFT_DRIVERS=null
wait_for is_chooser chooser4 Escape
quit_by INT "profile chooser"
expect_bytes "$work/config.dat" '2\n1\n0\n1\n05\n04\n0\n1\n1\n'
expect_bytes "$work/profile.ini" "ABC_______\n__________\n$ninth"

echo "e2e: screenshots in $shots"
[ "$failures" -eq 0 ] || { echo "e2e: $failures failure(s)"; exit 1; }
echo "e2e: passed"
