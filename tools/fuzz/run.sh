#!/usr/bin/env bash
# Runs one harness for a number of seconds on one or more cores:
#   bash tools/fuzz/run.sh menu 600 [jobs]
# The corpus grows in build/fuzz/work/NAME (started from the seeds); faults are
# written to build/fuzz/artifacts/NAME/ and the output to build/fuzz/NAME.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$root/build/fuzz
name=$1
seconds=${2:-600}
jobs=${3:-1}
mkdir -p "$out/work/$name" "$out/artifacts/$name"
cp -n "$out/corpus/$name"/* "$out/work/$name/" 2>/dev/null || true
case $name in
  savegame) max=28844 ;;
  level|locations|objects) max=200000 ;;
  *) max=65536 ;;
esac
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd "$out/artifacts/$name"
args=(-max_total_time="$seconds" -max_len=$max -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=1024
      -dict="$root/tools/fuzz/game.dict" -artifact_prefix="$out/artifacts/$name/" -print_final_stats=1)
if [ "$jobs" -gt 1 ]; then
  args+=(-jobs="$jobs" -workers="$jobs")
fi
"$out/fuzz_$name" "${args[@]}" "$out/work/$name" >"$out/$name.log" 2>&1 || true
tail -n 20 "$out/$name.log"
