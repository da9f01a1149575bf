#!/usr/bin/env bash
# Builds the calculator as a web page in build/web/ and serves it on this
# machine; the line it prints names the address to open.
#
#   scripts/web.sh [--no-serve] [--port N]
#
#   --no-serve  only build
#   --port N    serve on port N (default 8000; a busy port gives a free one)
#
# It installs what it needs from Debian (emscripten), builds the desktop's
# skin tools (build/release) for the page's skin and icons, and compiles the
# calculator to WebAssembly (build/web-wasm). build/web/ is a static site:
# any web server can serve it; over https (or on localhost) it works offline
# once loaded and can be added to a phone's home screen.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
serve=1
port=8000
while [ $# -gt 0 ]; do
  case "$1" in
    --no-serve) serve=0 ;;
    --port) port="${2:?--port needs a number}"; shift ;;
    *) sed -n '5,9p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
  esac
  shift
done

bash "$root/scripts/install-deps.sh"
if ! command -v emcc >/dev/null || ! command -v emcmake >/dev/null; then
  echo "web.sh: emscripten's emcc is missing (Debian package emscripten)" >&2
  exit 1
fi
# Debian's emscripten finds its Node modules here.
export NODE_PATH=/usr/share/nodejs

echo "== the skin and icons (desktop tools)"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/release" --target vellmark_skin vellmark_icons

echo "== the calculator in WebAssembly"
emcmake cmake -S "$root" -B "$root/build/web-wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/web-wasm"

out="$root/build/web"
rm -rf "$out"
mkdir -p "$out"
cp "$root/web/index.html" "$root/web/page.js" "$root/web/manifest.webmanifest" "$out/"
cp "$root/build/web-wasm/bin/vellmark.js" "$root/build/web-wasm/bin/vellmark.wasm" "$out/"
cp "$root/build/release/web-skin/windows.vfs" "$out/"
for size in 192 512; do
  cp "$root/build/release/icons/${size}x${size}/apps/vellmark.png" "$out/icon-$size.png"
done
# The offline copy is named after the files it keeps.
version="$(cd "$out" && cat -- * | sha256sum | cut -c1-16)"
sed "s/@VERSION@/$version/" "$root/web/sw.js" >"$out/sw.js"
echo "built $out"

if [ "$serve" = 1 ]; then
  exec python3 "$root/web/serve.py" "$out" "$port"
fi
