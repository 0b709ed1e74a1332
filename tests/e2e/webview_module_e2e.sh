#!/usr/bin/env bash
# The web engine is a module loaded on first use: the client executable links
# no part of Qt WebEngine, Qt Quick or QML; the module beside it does, and a
# probe that loads it the way the client does shows a page from a local
# server. Arguments: the client executable, the build folder.
set -euo pipefail
client="$1"
build="$2"
source "$(dirname "$0")/module_lib.sh"

client_links_none "$client" libQt6WebEngine libQt6Quick libQt6Qml

module="$(dirname "$client")/mohe-webview.so"
if [ ! -f "$module" ]; then
    echo "ok: no web engine in this build, and none linked"
    exit 0
fi
module_links "$module" libQt6WebEngineWidgets

# The engine's sandbox does not run as root.
if [ "$(id -u)" = 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Qt WebEngine's own code frees one object with a mismatched size, which
# AddressSanitizer reports in the sanitizer build; that is not ours to check.
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0 \
    timeout 120 "$build/webview-probe" >"$work/out" 2>&1 || { cat "$work/out"; exit 1; }
grep '^ok:' "$work/out"
