#!/usr/bin/env bash
# Installs what the build needs, builds Vellmark and starts the calculator
# window; arguments go to the program (see: bash scripts/run.sh --help).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DVELLMARK_TESTS=OFF -DVELLMARK_BENCH=OFF
exec "$root/build/release/bin/vellmark" "$@"
