#!/usr/bin/env bash
# Fuzzes the calculation entry and every reader of outside data with libFuzzer
# (clang, AddressSanitizer and UndefinedBehaviorSanitizer), in build/fuzz.
#
#   scripts/fuzz.sh TARGET MINUTES  one target for MINUTES minutes; new inputs
#                                   gather in build/fuzz/corpus/TARGET for the
#                                   next run
#   scripts/fuzz.sh --ci            every target for its fixed number of runs
#                                   from seed 1 (scripts/test.sh runs this)
#
# TARGET is one of: calculate archive bmp png font settings script. Each
# starts from the seeds in tests/fuzz/seeds/TARGET (and its dictionary, when
# the build makes one). An input that fails is kept in build/fuzz/artifacts/
# and the script exits 1.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"
bin="$build/bin"

# target, longest input, runs in CI (together about four minutes on an idle machine)
targets=(
  "calculate 512 300000"
  "archive 4096 800000"
  "bmp 4096 2000000"
  "png 4096 1500000"
  "font 4096 500000"
  "settings 4096 500000"
  "script 2048 1200000"
)

usage() {
  sed -n '5,14p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

target_line() {
  for line in "${targets[@]}"; do
    [[ "${line%% *}" == "$1" ]] && { echo "$line"; return 0; }
  done
  echo "fuzz.sh: unknown target \"$1\"" >&2
  usage
}

build_targets() {
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELLMARK_SANITIZE=ON -DVELLMARK_FUZZ=ON -DVELLMARK_TESTS=OFF -DVELLMARK_BENCH=OFF >/dev/null
  local names=()
  for name in "$@"; do names+=("${name}_fuzz"); done
  cmake --build "$build" --target "${names[@]}"
}

# run NAME CORPUS_DIR LOG [libFuzzer options...]: fuzzes from the corpus folder
# and the seeds; on a failure prints the log and returns 1.
run() {
  local name="$1" corpus="$2" log="$3"
  shift 3
  local options=(-max_len="$(target_line "$name" | cut -d' ' -f2)" -timeout=10 -rss_limit_mb=2048
                 -artifact_prefix="$build/artifacts/$name-")
  [[ -f "$bin/${name}_fuzz.dict" ]] && options+=(-dict="$bin/${name}_fuzz.dict")
  mkdir -p "$corpus" "$build/artifacts"
  if ! "$bin/${name}_fuzz" "$corpus" "$root/tests/fuzz/seeds/$name" "${options[@]}" "$@" >"$log" 2>&1; then
    cat "$log"
    echo "fuzzing $name found a failure; the input is in $build/artifacts/"
    return 1
  fi
}

if [[ $# -eq 1 && "$1" == "--ci" ]]; then
  names=()
  for line in "${targets[@]}"; do names+=("${line%% *}"); done
  build_targets "${names[@]}"
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  for line in "${targets[@]}"; do
    read -r name _ runs <<<"$line"
    start=$SECONDS
    run "$name" "$work/$name" "$work/$name.log" -seed=1 -runs="$runs"
    echo "$name: $(tail -n 1 "$work/$name.log") ($((SECONDS - start)) s)"
  done
elif [[ $# -eq 2 && "$2" =~ ^[0-9]+$ ]]; then
  target_line "$1" >/dev/null
  build_targets "$1"
  log="$build/$1.log"
  run "$1" "$build/corpus/$1" "$log" -max_total_time="$(($2 * 60))" -print_final_stats=1
  grep -E '^(Done|stat::number_of_executed_units)' "$log" || tail -n 3 "$log"
  echo "corpus: $build/corpus/$1 ($(ls "$build/corpus/$1" | wc -l) inputs); log: $log"
else
  usage
fi
