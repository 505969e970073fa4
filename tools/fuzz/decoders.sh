#!/usr/bin/env bash
# The decoder harnesses (README.md, "Decoders"): image_fuzz.cpp once per image format, sound_fuzz.cpp
# once per sound loader, built with clang, libFuzzer, ASan and UBSan into
# build/fuzz-decoders, seeded from data/ and from the files decoder_seeds.cpp
# writes.
#
#   bash tools/fuzz/decoders.sh build
#   bash tools/fuzz/decoders.sh run SECONDS [NAME...]   each harness for SECONDS, at most JOBS (6) at once
#   bash tools/fuzz/decoders.sh check                   every seed and large file once through each harness
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/build/fuzz-decoders
jobs=${JOBS:-6}
flags="-g -O1 -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
names="png jpg tga bmp ogg wav music"

build() {
  mkdir -p "$out"
  cmake -S "$root" -B "$out/core" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$flags -fsanitize=fuzzer-no-link" >/dev/null
  cmake --build "$out/core" -j "$jobs" --target quorvel_core
  libs="$(pkg-config --libs sdl2 libpng tinyxml2 vorbisidec ogg) -ljpeg -lz -lpthread"
  cflags="-std=c++20 $flags -fsanitize=fuzzer -I$root -I$root/tools/fuzz $(pkg-config --cflags sdl2)"
  for name in $names; do
    case $name in
      png|jpg|tga|bmp) src=image_fuzz.cpp; def="-DFUZZ_EXTENSION=\".$name\"" ;;
      *) src=sound_fuzz.cpp; def="-DFUZZ_SOUND=\"$name\"" ;;
    esac
    clang++ $cflags $def "$root/tools/fuzz/$src" "$out/core/libquorvel_core.a" $libs -o "$out/fuzz_$name" &
    while [ "$(jobs -r | wc -l)" -ge "$jobs" ]; do wait -n; done
  done
  wait
  g++ -std=c++20 -O2 -I"$root" "$root/tools/fuzz/decoder_seeds.cpp" -ljpeg -lz -o "$out/decoder_seeds"
  rm -rf "$out/files"
  "$out/decoder_seeds" "$out/files"
  for name in $names; do
    kind=$name
    [ "$name" = music ] && kind=ogg
    mkdir -p "$out/corpus/$name"
    cp "$out/files/seeds/$kind/"* "$out/corpus/$name/"
  done
  find "$root/data" -iname '*.png' -size -64k | sed -n 1,40p | xargs -I{} cp {} "$out/corpus/png/"
  find "$root/data" -iname '*.jpg' -size -64k | xargs -I{} cp {} "$out/corpus/jpg/"
  find "$root/data" "$root/tests/fixtures" -iname '*.ogg' | xargs -I{} cp {} "$out/corpus/ogg/"
  find "$root/data/Music" "$root/tests/fixtures" -iname '*.ogg' | xargs -I{} cp {} "$out/corpus/music/"
  cp "$root"/tests/fixtures/images/*.png "$out/corpus/png/"
  cp "$root"/tests/fixtures/images/*.jpg "$out/corpus/jpg/"
}

run() {
  local seconds=$1
  shift
  local which=${*:-$names}
  for name in $which; do
    mkdir -p "$out/work/$name" "$out/artifacts/$name"
    (cd "$out/artifacts/$name" &&
      "$out/fuzz_$name" -max_len=1048576 -rss_limit_mb=1500 -timeout=5 -max_total_time="$seconds" \
        -artifact_prefix="$out/artifacts/$name/" -print_final_stats=1 \
        "$out/work/$name" "$out/corpus/$name" >"$out/$name.log" 2>&1 || true) &
    while [ "$(jobs -r | wc -l)" -ge "$jobs" ]; do wait -n; done
  done
  wait
  for name in $which; do
    echo "== $name: $(grep -E '^#[0-9]+.*(DONE|pulse)' "$out/$name.log" | tail -1)"
    ls "$out/artifacts/$name"
  done
}

check() {
  for name in $names; do
    kind=$name
    [ "$name" = music ] && kind=ogg
    for file in "$out/files/seeds/$kind/"* "$out/files/large/$kind/"*; do
      if ! "$out/fuzz_$name" -rss_limit_mb=1500 -timeout=60 "$file" >"$out/check.log" 2>&1; then
        echo "$name $(basename "$file"): $(grep -m1 -E 'ERROR|rose by|gave' "$out/check.log")"
      fi
    done
  done
}

case ${1:-} in
  build) build ;;
  run) shift; run "$@" ;;
  check) check ;;
  *) echo "usage: $0 build | run SECONDS [NAME...] | check" >&2; exit 2 ;;
esac
