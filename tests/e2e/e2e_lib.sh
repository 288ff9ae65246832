# Helpers of the end-to-end scripts (sourced, not run): a scratch working folder and home for the real game
# under the X server of tests/run_display.sh, keys and mouse through xdotool, screenshots with pixel probes,
# the game's start and end, the F11 timing lines and byte-for-byte file checks.
# The sourcing script sets `game` (the binary) and `e2e_name` (the prefix of its messages and of its
# screenshot folder) first.

data="${MAROVEL_DATA:-}"
if [ -z "$data" ] || [ ! -d "$data/gfx" ]; then
  echo "$e2e_name: no generated data (MAROVEL_DATA), skipped"
  exit 77
fi
for tool in xdotool import convert compare; do
  command -v "$tool" > /dev/null || { echo "$e2e_name: $tool missing"; exit 1; }
done

hold="${MAROVEL_E2E_HOLD:-0.3}"      # seconds a key stays down (longer than a frame)
patience="${MAROVEL_E2E_WAIT:-300}"  # seconds to wait for a screen or a line
shots="${MAROVEL_BUILD:-/tmp}/$e2e_name-shots"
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
errlog="$tmp/stderr.txt"
failures=0
held=()
cleanup() {
  for k in "${held[@]}"; do xdotool keyup "$k" 2> /dev/null; done
  [ -n "$pid" ] && kill -9 "$pid" 2> /dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
  echo "$e2e_name FAIL: $*"
  failures=$((failures + 1))
}
# The last $1 lines of the game's standard error, without the F11 timing lines and the empty lines between.
stderr_tail() {
  echo "--- stderr of the game (tail)"
  grep -v '^\(.* - *[0-9.]*\)\?$' "$errlog" | tail -n "$1"
}
die() {
  echo "$e2e_name FAIL: $*"
  [ -n "$pid" ] && stderr_tail 30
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
# Keys held down across other actions; `release` lets them go (the clean-up releases what is left).
keydown() {
  xdotool keydown "$@"
  held+=("$@")
}
release() {
  xdotool keyup "$@"
  local k r rest=()
  for k in "${held[@]}"; do
    for r in "$@"; do [ "$k" = "$r" ] && continue 2; done
    rest+=("$k")
  done
  held=("${rest[@]}")
}
# A mouse button (1 left, 2 middle, 3 right, 4 and 5 the wheel) pressed for one hold and let go.
click() {
  xdotool mousedown "$1"
  sleep "$hold"
  xdotool mouseup "$1"
  sleep "$hold"
}

# The game's window sits at the top left of the root window; W and H are its size.
W=640
H=480
shot() { import -window root -crop "${W}x${H}+0+0" +repage "$1" 2> /dev/null; }
# Red, green and blue of the pixel at fractions (fx, fy) of the window, y from the top.
pixel() {
  local x y
  x=$(awk -v f="$2" -v w="$W" 'BEGIN { printf "%d", f * w }')
  y=$(awk -v f="$3" -v h="$H" 'BEGIN { printf "%d", f * h }')
  convert "$1" -format "%[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)]" info:
}
colours() { convert "$1" -crop "${W}x${H}+0+0" +repage -format %k info:; }
# The geometry of the box from fractions (fx0, fy0) to (fx1, fy1) of the window, y from the top.
box() {
  awk -v a="$1" -v b="$2" -v c="$3" -v d="$4" -v w="$W" -v h="$H" \
    'BEGIN { x = int(a * w); y = int(b * h); printf "%dx%d+%d+%d", int(c * w) - x, int(d * h) - y, x, y }'
}
# Per mille of the pixels in a box (image, fx0, fy0, fx1, fy1) for which the ImageMagick -fx condition $6
# on r, g, b (0..1) holds.
share() {
  convert "$1" -crop "$(box "$2" "$3" "$4" "$5")" +repage -fx "$6" -format "%[fx:int(1000*mean+0.5)]" info:
}
# The colours of the town screens for share, as conditions on r, g, b (0..1).
yellow='r>0.75&&g>0.6&&b<0.35'                                     # the bus
red='r>0.7&&g<0.3&&b<0.3'                                          # the banner's letters
aim='r>0.7&&g<0.55&&b<0.35'                                        # the aim marker, orange on the bus when small
cream='r>0.85&&g>0.75&&b>0.65'                                     # the comic frame's border
white='min(r,min(g,b))>0.85'                                       # the score, the radar's road cells
dark='max(r,max(g,b))<0.3'                                         # the tutorial panel, the map legend
# A skid mark is a thin dark line on lighter asphalt: dark, with light four rows above and below (the shadow of
# a house, a wreck or a lamp is dark in a blob; the first measure, all dark pixels, failed on a lamp's shadow).
mark='mm=max(r,max(g,b)); aa=max(p[0,-4].r,max(p[0,-4].g,p[0,-4].b)); bb=max(p[0,4].r,max(p[0,4].g,p[0,4].b));
      mm<0.24&&aa>0.28&&bb>0.28'
ring='g>0.9&&r<0.7&&b<0.75'                                        # the radar ring's bright green line
gauge_blue='b>0.8&&r<0.5'                                          # the nitro gauge
gauge_orange='r>0.8&&b<0.45'                                       # the damage gauge
grass='g>r+0.1&&g>b+0.1'                                           # the grass of the ground picture
asphalt='max(r,max(g,b))-min(r,min(g,b))<0.1&&max(r,max(g,b))>0.2' # grey road and pavement
sky='b>0.7&&b>r+0.1'                                               # the sky box
parchment='r>0.6&&g>0.55&&b>0.35&&r>b+0.1'                         # the map's background
bus_red='r>0.6&&g<0.35&&b<0.35'                                    # parked bus 1
bus_blue='b>0.6&&r<0.35&&g<0.6'                                    # parked bus 2

# The pixels of a box (fractions $3..$6) that differ by more than a tenth between screenshots $1 and $2; and
# the same per mille of the box.
changed() {
  local g
  g=$(box "$3" "$4" "$5" "$6")
  compare -metric AE -fuzz 10% "$1[$g]" "$2[$g]" null: 2>&1 | awk '{ printf "%d", $1 }'
}
differs() {
  awk -v n="$(changed "$@")" -v g="$(box "$3" "$4" "$5" "$6")" \
    'BEGIN { split(g, s, /[x+]/); printf "%d", 1000 * n / (s[1] * s[2]) + 0.5 }'
}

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
  echo "$e2e_name: $name ($SECONDS s)"
}

# Starts the game in the working folder with the environment settings $2..; its standard error goes to
# stderr$1.txt.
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
    stderr_tail 40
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
  echo "$e2e_name: SIG$1 on the $2: the game ended $(((t1 - t0) / 1000000)) ms later"
  wait_exit
}

# Waits for the first in-game frame after NEW GAME or LOAD GAME, found by its first timing line while F11 is
# held (the caller lets F11 go).
timing_labels="p.kamera kamera skybox teren auto krzaki drzewa latarnie opony liscie hydranty zbiry auta przystan. budynki rakiety trawa znajdki particle komiksow bzdury render 2D"
wait_for_timing() {
  local t=0
  xdotool keydown F11
  while ! grep -q '^2D -       ' "$errlog"; do
    kill -0 "$pid" 2> /dev/null || { xdotool keyup F11; die "the game ended before the town"; }
    t=$((t + 1))
    [ "$t" -gt "$((patience * 10))" ] && { xdotool keyup F11; die "no timing lines after ${patience}s"; }
    sleep 0.1
  done
}

# Checks the timing lines from line $1 of the game's standard error on: every complete frame holds the 23
# labels in their order, each group opens with two empty lines, every value has six decimals. Sets
# `timed_frames` to the number of frames checked.
check_timing() {
  local from="$1" report
  report=$(tail -n "+$from" "$errlog" | awk -v want="$timing_labels" '
    function flush() { if (n > 0 && got != want) { bad++; if (bad == 1) first = got } }
    /^p\.kamera - / { if (open) flush(); open = 1; n = 0; got = ""; if (blank < 2) unopened++ }
    open && NF {
      line = $0; sub(/ *- *[0-9.]+$/, "", line)
      if ($0 !~ /- *[0-9]+\.[0-9][0-9][0-9][0-9][0-9][0-9]$/) format++
      got = (n ? got " " : "") line; n++
      if (line == "2D") { flush(); frames++; open = 0 }
    }
    { blank = NF ? 0 : blank + 1 }
    END { printf "%d %d %d %d %s\n", frames, bad, unopened, format, first }')
  local frames bad unopened format first
  read -r frames bad unopened format first <<< "$report"
  [ "$frames" -ge 1 ] || fail "no complete frame of timing lines"
  [ "$bad" -eq 0 ] || fail "$bad frame(s) of timing lines out of order, the first: '$first'"
  [ "$unopened" -eq 0 ] || fail "$unopened frame(s) whose first timing line is not preceded by two empty lines"
  [ "$format" -eq 0 ] || fail "$format timing line(s) not in the form 'label - seconds with six decimals'"
  timed_frames=$frames
}

# From the profile chooser of a game started without profiles to the main menu: the first slot named "ABC"
# on the on-screen keyboard.
name_new_profile() {
  wait_for is_chooser chooser Escape
  press space
  wait_for is_keyboard keyboard
  press space Right space Right space                               # A B C
  press Right Right Right Right Right Right Right Down Down space   # END
  wait_for is_menu menu
}

# From a running town to the end of the game: Escape, the pause screen's Return, END in the main menu (the
# cursor goes down to the last item), then the exit. The screenshots are named after $1.
end_from_town() {
  press Escape
  wait_for is_pause "pause-$1"
  press Return
  wait_for is_menu "menu-$1"
  press Down Down Down Down Down Down Down Down space
  wait_exit
}

expect_bytes() {
  local file="$1" want="$2"
  if [ ! -f "$file" ]; then fail "$file missing"; return; fi
  local got
  got=$(od -An -c "$file")
  [ "$(printf '%b' "$want" | od -An -c)" = "$got" ] || fail "$(basename "$file"): got $(tr '\n' '|' < "$file")"
}
