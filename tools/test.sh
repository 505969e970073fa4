#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test three times: a normal
# build, AddressSanitizer with UndefinedBehaviorSanitizer (float-to-int overflow
# included), and ThreadSanitizer for the tests whose suite name says they are
# threaded.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/deps.sh"
jobs=$(nproc)

# Warnings are errors here; the normal build is the Release a packager makes.
run() {
  local dir=$1 type=$2 flags=$3 filter=$4
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" -DQUORVEL_WERROR=ON -DCMAKE_CXX_FLAGS="$flags"
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest -j "$jobs" --output-on-failure --timeout 300 $filter)
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

run "$root/build/test-normal" Release "" ""
run "$root/build/test-asan" RelWithDebInfo "-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer" ""
run "$root/build/test-tsan" RelWithDebInfo "-fsanitize=thread" "-R Threaded --no-tests=error"
