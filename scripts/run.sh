#!/usr/bin/env bash
# Builds Vireo and starts it on the user's display, or on a private Xvfb when there is none.
# BUILD_DIR (default build) chooses the build; a build folder that exists keeps its settings.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
"$top/scripts/deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$build" -DVIREO_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target vireo -j"$(nproc)"
program="$build/browser/vireo"
if [ -n "${DISPLAY:-}" ]; then
    exec "$program" "$@"
fi
. "$top/scripts/xvfb.sh"
start_private_xvfb
shot="$build/shots/vireo.png"
mkdir -p "$(dirname "$shot")"
echo "No DISPLAY: Vireo runs on a private Xvfb display $DISPLAY; its screenshot will be $shot."
echo "Stop it with Ctrl+C."
# The screenshot is taken aside; it then waits to be ended with the display, so that the
# number the way out ends is still its own.
{
    sleep 3
    import -window root "$shot" && echo "Screenshot taken: $shot"
    exec sleep infinity
} &
VIREO_XVFB_CLIENTS+=($!)
# In the foreground, where Ctrl+C reaches it (a script's background job ignores SIGINT for
# good): Vireo quits as from its menu, settings written, and ends by the signal; the script
# acts on its own copy of the signal only then. The display, in a session of its own, is
# not interrupted meanwhile.
status=0
"$program" "$@" || status=$?
exit "$status"
