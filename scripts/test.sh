#!/usr/bin/env bash
# Installs what the build needs, then builds and runs every test twice: once
# in an optimised build, once under AddressSanitizer and UndefinedBehaviorSanitizer;
# between them the web page is built and checked in a headless browser.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
jobs="$(nproc)"

echo "== release build and tests"
bash "$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release
ctest --test-dir "$root/build/release" --output-on-failure -j "$jobs"

echo "== the web page: built with emscripten, its frames checked in Chromium against the desktop's"
web_start=$SECONDS
bash "$root/scripts/web.sh" --no-serve
python3 "$root/tests/web/browser_test.py" --web "$root/build/web" \
  --vellmark "$root/build/release/bin/vellmark"
echo "the web page's stage took $((SECONDS - web_start)) s"

echo "== fuzzing the calculation entry and every reader of outside data (clang, libFuzzer, sanitizers)"
bash "$root/scripts/fuzz.sh" --ci

echo "== sanitizer build and tests"
bash "$root/scripts/build.sh" "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DVELLMARK_SANITIZE=ON -DVELLMARK_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs"
