#!/bin/bash
# End-to-end run of the real game under the X server of tests/run_display.sh: a new profile on the on-screen
# keyboard, the options page, a new game, the timing lines, the pause, END; a second run that loads the saved
# run and is interrupted on the pause screen; a third without a sound device that is terminated in the menu;
# a fourth interrupted in the profile chooser. Checks the files byte for byte and fails on a blank screen.
# Usage: e2e_test.sh <marovel binary>
set -u
game="$1"
data="${MAROVEL_DATA:-}"
if [ -z "$data" ] || [ ! -d "$data/gfx" ]; then
  echo "e2e: no generated data (MAROVEL_DATA), skipped"
  exit 77
fi
for tool in xdotool import convert; do
  command -v "$tool" > /dev/null || { echo "e2e: $tool missing"; exit 1; }
done

hold="${MAROVEL_E2E_HOLD:-0.3}"      # seconds a key stays down (longer than a frame)
patience="${MAROVEL_E2E_WAIT:-300}"  # seconds to wait for a screen or a line
shots="${MAROVEL_BUILD:-/tmp}/e2e-shots"
mkdir -p "$shots"
rm -f "$shots"/*.png

tmp=$(mktemp -d)
work="$tmp/work"
home="$tmp/home"
mkdir -p "$work" "$home"
for d in gfx maps models music sfx; do ln -s "$data/$d" "$work/$d"; done
cp "$data/game.ini" "$data/profile.ini" "$work/"
userdir="$home/.local/share/Marovel"

pid=""
failures=0
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2> /dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
  echo "e2e FAIL: $*"
  failures=$((failures + 1))
}
die() {
  echo "e2e FAIL: $*"
  [ -n "$pid" ] && { echo "--- stderr of the game (tail)"; tail -n 30 "$errlog"; }
  exit 1
}

press() {
  for k in "$@"; do
    xdotool keydown "$k"
    sleep "$hold"
    xdotool keyup "$k"
    sleep "$hold"
  done
}

# The game's window sits at the top left of the root window.
W=640
H=480
shot() { import -window root "$1" 2> /dev/null; }
# Red, green and blue of the pixel at fractions (fx, fy) of the window, y from the top.
pixel() {
  local x y
  x=$(awk -v f="$2" -v w="$W" 'BEGIN { printf "%d", f * w }')
  y=$(awk -v f="$3" -v h="$H" 'BEGIN { printf "%d", f * h }')
  convert "$1" -format "%[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)]" info:
}
colours() { convert "$1" -crop "${W}x${H}+0+0" +repage -format %k info:; }
# Screen tests on a screenshot file.
is_chooser() { read -r r g b < <(pixel "$1" 0.93 0.95); [ "$g" -gt 150 ] && [ "$r" -lt 140 ] && [ "$b" -lt 140 ]; }
is_keyboard() { read -r r g b < <(pixel "$1" 0.731 0.496); [ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 200 ]; }
is_menu() { read -r r g b < <(pixel "$1" 0.859 0.3375); [ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 150 ]; }
is_pause() { read -r r g b < <(pixel "$1" 0.131 0.115); [ "$r" -gt 180 ] && [ "$g" -gt 130 ] && [ "$b" -lt 110 ]; }
is_drawn() { [ "$(colours "$1")" -ge 64 ]; }

# Waits until test $1 holds for a fresh screenshot saved as $2; keys $3.. stay held while waiting.
wait_for() {
  local test="$1" name="$2"
  shift 2
  local f="$shots/$name.png" t=0
  for k in "$@"; do xdotool keydown "$k"; done
  while :; do
    shot "$f"
    if "$test" "$f"; then break; fi
    kill -0 "$pid" 2> /dev/null || die "the game ended while waiting for $name"
    t=$((t + 1))
    [ "$t" -gt "$patience" ] && { for k in "$@"; do xdotool keyup "$k"; done; die "no $name screen after ${patience}s"; }
    sleep 1
  done
  for k in "$@"; do xdotool keyup "$k"; done
  sleep "$hold"
  is_drawn "$f" || fail "$name: blank screen ($(colours "$f") colours)"
  echo "e2e: $name ($SECONDS s)"
}

start_game() {
  errlog="$tmp/stderr$1.txt"
  shift
  local preload=()
  [ -n "${MAROVEL_E2E_PRELOAD:-}" ] &&
    preload=(LD_PRELOAD="$MAROVEL_E2E_PRELOAD" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
  (cd "$work" && exec env -u XDG_DATA_HOME HOME="$home" "${preload[@]}" "$@" "$game" > "$tmp/stdout.txt" 2> "$errlog") &
  pid=$!
}

wait_exit() {
  local t=0
  while kill -0 "$pid" 2> /dev/null; do
    t=$((t + 1))
    [ "$t" -gt "$patience" ] && die "the game did not end"
    sleep 1
  done
  wait "$pid"
  local rc=$?
  pid=""
  if [ "$rc" -ne 0 ]; then
    fail "exit status $rc (want 0)"
    echo "--- stderr of the game (tail)"
    grep -v '^\(.* - *[0-9.]*\)\?$' "$errlog" | tail -n 40
  fi
}

# Sends signal $1 (INT, TERM) to the game on screen $2 and waits for it to end through its shut-down.
quit_by() {
  local t0 t1 t=0
  t0=$(date +%s%N)
  kill -"$1" "$pid"
  while kill -0 "$pid" 2> /dev/null; do
    t=$((t + 1))
    [ "$t" -gt 100 ] && die "the game ran on for 10 s after SIG$1 on the $2"
    sleep 0.1
  done
  t1=$(date +%s%N)
  echo "e2e: SIG$1 on the $2: the game ended $(((t1 - t0) / 1000000)) ms later"
  wait_exit
}

# Holds F11 until the in-game frame's timing lines appear; checks their order.
wait_for_town() {
  local t=0
  xdotool keydown F11
  while ! grep -q '^2D -       ' "$errlog"; do
    kill -0 "$pid" 2> /dev/null || { xdotool keyup F11; die "the game ended before the town"; }
    t=$((t + 1))
    [ "$t" -gt "$patience" ] && { xdotool keyup F11; die "no timing lines after ${patience}s"; }
    sleep 1
  done
  sleep 1
  xdotool keyup F11
  shot "$shots/$1.png"
  local want="p.kamera kamera skybox teren auto krzaki drzewa latarnie opony liscie hydranty zbiry auta przystan. budynki rakiety trawa znajdki particle komiksow bzdury render 2D"
  local got
  got=$(awk '/^p\.kamera - /{n++} n==1 && NF {sub(/[ -]+[0-9.]+$/, ""); sub(/ +-$/, ""); printf "%s ", $1}' "$errlog")
  [ "$got" = "$want " ] || fail "timing lines of one frame: '$got'"
  local before
  before=$(grep -B2 -m1 '^p\.kamera - ' "$errlog" | head -2 | tr -d '\n')
  [ -z "$before" ] || fail "the first timing line is not preceded by two empty lines"
  grep -Eq '^(kamera|skybox|2D) +- +[0-9]+\.[0-9]{6}$' "$errlog" || fail "timing line format"
  echo "e2e: $1 ($(grep -c '^2D -' "$errlog") frames timed)"
}

expect_bytes() {
  local file="$1" want="$2"
  if [ ! -f "$file" ]; then fail "$file missing"; return; fi
  local got
  got=$(od -An -c "$file")
  [ "$(printf '%b' "$want" | od -An -c)" = "$got" ] || fail "$(basename "$file"): got $(tr '\n' '|' < "$file")"
}

saved_run='03\n10\n10\n100\n100\n100\n1\n1\n0\n0\n0\n000\n000\n000\n000\n000\n000\n000\n000\n000\n000\n000\n00000000\n000\n005\n1\n0\n0\n'
free9=''
for i in 1 2 3 4 5 6 7 8 9; do free9="${free9}EMPTY_____\n"; done

check_stats() {
  local f="$userdir/stats0.txt"
  [ -f "$f" ] || { fail "stats0.txt missing"; return; }
  local text
  text=$(tr '\n' '|' < "$f")
  [[ "$text" =~ ^000\|000\|000\|000\|000\|000\|00[0-9]\|[0-5][0-9][0-9]\|000\|$ ]] || fail "stats0.txt: $text"
}

# ---- run 1: a new profile, the options page, a new game, the timing lines, the pause, END ----
start_game 1 ALSOFT_DRIVERS=null
wait_for is_drawn intro
wait_for is_chooser chooser Escape
press space
wait_for is_keyboard keyboard
press space Right space Right space                       # A B C
press Right Right Right Right Right Right Right Down Down space   # END
wait_for is_menu menu
press Down Down Down space                                 # OPTIONS
sleep 2
shot "$shots/options.png"; is_drawn "$shots/options.png" || fail "options: blank screen"
press Down Down Right                                      # resolution 800x600
press Down Down Down Left                                  # volume 40
shot "$shots/options-changed.png"
press Down Down Down space                                 # BACK
sleep 2
press Down space                                           # NEW GAME
sleep 1
shot "$shots/loading.png"
wait_for_town town
press Escape
wait_for is_pause pause
press Return
wait_for is_menu menu-after-pause
press Down Down Down Down Down Down Down Down space        # END
wait_exit
expect_bytes "$work/config.dat" '2\n1\n0\n1\n05\n04\n0\n1\n1\n'
expect_bytes "$work/profile.ini" "ABC_______\n$free9"
expect_bytes "$userdir/cfg.txt" '24\n'
expect_bytes "$userdir/savegame0.txt" "$saved_run"
check_stats

# ---- run 2: the same profile loads its saved run (at 800 x 600 now); Ctrl-C on the pause screen ----
W=800
H=600
start_game 2 ALSOFT_DRIVERS=null
wait_for is_chooser chooser2 Escape
press space
wait_for is_menu menu2
press space                                                # LOAD GAME (the cursor starts on it)
wait_for_town town2
press Escape
wait_for is_pause pause2
quit_by INT "pause screen"                                 # leaves the pause as a click does, then ends
expect_bytes "$work/config.dat" '2\n1\n0\n1\n05\n04\n0\n1\n1\n'
expect_bytes "$work/profile.ini" "ABC_______\n$free9"
expect_bytes "$userdir/savegame0.txt" "$saved_run"
check_stats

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
