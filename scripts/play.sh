#!/bin/sh
# Sets everything up, then starts the game inside build/data/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cd "$root/build/data"
exec "$root/build/game/marovel" "$@"
