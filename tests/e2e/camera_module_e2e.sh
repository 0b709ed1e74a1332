#!/usr/bin/env bash
# The camera is a module loaded when the own camera is first opened: the
# client executable links no part of Qt Multimedia; the module beside it does.
# Arguments: the client executable, the build folder.
set -euo pipefail
client="$1"
source "$(dirname "$0")/module_lib.sh"

client_links_none "$client" libQt6Multimedia

module="$(dirname "$client")/mohe-camera.so"
if [ ! -f "$module" ]; then
    echo "ok: no camera module in this build, and no Qt Multimedia linked"
    exit 0
fi
module_links "$module" libQt6Multimedia
echo "ok: the client links $(ldd "$client" | wc -l) libraries, none of Qt Multimedia; the camera module does"
