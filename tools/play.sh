#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in its runtime folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_BUILD_TESTS=OFF
cmake --build "$root/build" -j "$(nproc)" --target quorvel
cd "$root/build/runtime"
exec ./quorvel "$@"
