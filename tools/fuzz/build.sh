#!/usr/bin/env bash
# Builds the game's code with clang, libFuzzer, ASan and UBSan into build/fuzz,
# then one program per harness of this folder, and makes their seed corpora
# from data/ under build/fuzz/corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/build/fuzz
jobs=${JOBS:-6}
flags="-g -O1 -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S "$root" -B "$out/core" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$flags -fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$out/core" -j "$jobs" --target quorvel_core

libs=$(pkg-config --libs sdl2 libpng tinyxml2 vorbisidec ogg)
for src in "$root"/tools/fuzz/fuzz_*.cpp; do
  name=$(basename "$src" .cpp)
  stale=0
  for dep in "$src" "$root"/tools/fuzz/*.h "$out/core/libquorvel_core.a"; do
    [ "$dep" -nt "$out/$name" ] && stale=1
  done
  if [ $stale = 1 ]; then
    echo "building $name"
    clang++ -std=c++20 $flags -fsanitize=fuzzer -DQUORVEL_DATA_DIR="\"$root/data\"" -I"$root" -I"$root/tools/fuzz" \
      $(pkg-config --cflags sdl2) "$src" "$out/core/libquorvel_core.a" $libs -ljpeg -lz -lpthread \
      -o "$out/$name" &
    while [ "$(jobs -r | wc -l)" -ge "$jobs" ]; do wait -n; done
  fi
done
wait

bash "$root/tools/fuzz/seeds.sh" "$out/corpus"
