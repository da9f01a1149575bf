#!/usr/bin/env bash
# Installs what the build needs, then builds and runs every test twice: once
# in an optimised build, once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
jobs="$(nproc)"

echo "== release build and tests"
bash "$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release
ctest --test-dir "$root/build/release" --output-on-failure -j "$jobs"

echo "== fuzzing the calculation entry (clang, libFuzzer, sanitizers)"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELLMARK_SANITIZE=ON -DVELLMARK_FUZZ=ON -DVELLMARK_TESTS=OFF -DVELLMARK_BENCH=OFF >/dev/null
cmake --build "$root/build/fuzz" --target calculate_fuzz
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$root"/tests/fuzz/corpus/* "$work/corpus"/
if ! (cd "$work" && "$root/build/fuzz/bin/calculate_fuzz" corpus -seed=1 -runs=300000 -max_len=512 \
      -timeout=10 -rss_limit_mb=2048 >fuzz.log 2>&1); then
  cat "$work/fuzz.log"
  echo "fuzzing found a failure (the crashing input is printed above)"
  exit 1
fi
tail -n 1 "$work/fuzz.log"

echo "== sanitizer build and tests"
bash "$root/scripts/build.sh" "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DVELLMARK_SANITIZE=ON -DVELLMARK_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs"
