#!/usr/bin/env bash
# Installs what is missing, builds the game, compiles the bundled content and starts it.
# A window when a display exists; otherwise a headless run that writes a screenshot.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVISU_TESTS=OFF >/dev/null
cmake --build build/release
if [ -x build/release/tools/masterdata/masterdata ]; then
  build/release/tools/masterdata/masterdata content build/release/host
fi
args=(--resources Resources)
[ -d build/release/host ] && args+=(--file-host "file://$PWD/build/release/host/")
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/platform/desktop/tavisu "${args[@]}" "$@"
fi
shot="$PWD/build/release/screenshot.png"
printf 'wait 3\nscreenshot %s\nquit\n' "$shot" > build/release/first-look.script
build/release/platform/desktop/tavisu --headless --script build/release/first-look.script "${args[@]}" "$@"
echo "No display: ran headless. Screenshot: $shot"
