#!/usr/bin/env bash
# The camera is a module loaded when the own camera is first opened: the
# client executable links no part of Qt Multimedia; the module beside it does.
# Arguments: the client executable, the build folder.
set -euo pipefail
client="$1"

linked="$(ldd "$client")"
n="$(grep -c libQt6Multimedia <<<"$linked" || true)"
[ "$n" = 0 ] || { echo "the client links $n libQt6Multimedia* libraries"; exit 1; }

module="$(dirname "$client")/mohe-camera.so"
if [ ! -f "$module" ]; then
    echo "ok: no camera module in this build, and no Qt Multimedia linked"
    exit 0
fi
# grep reads all of ldd's output (see webview_module_e2e.sh).
ldd "$module" | grep libQt6Multimedia >/dev/null || { echo "the camera module does not link Qt Multimedia"; exit 1; }
echo "ok: the client links $(wc -l <<<"$linked") libraries, none of Qt Multimedia; the camera module does"
