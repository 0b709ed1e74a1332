# Checks of the modules the client loads from its program folder: the
# executable must not link what a module carries, and the module must.

# client_links_none CLIENT LIB...: the executable links no library whose name
# contains one of LIB.
client_links_none() {
    local client=$1 linked lib n
    shift
    linked="$(ldd "$client")"
    for lib in "$@"; do
        n="$(grep -c "$lib" <<<"$linked" || true)"
        [ "$n" = 0 ] || { echo "the client links $n $lib* libraries"; exit 1; }
    done
}

# module_links MODULE LIB: the module links a library whose name contains LIB.
module_links() {
    # grep reads all of ldd's output: a grep that stops at the first match can
    # leave ldd writing into a closed pipe, which pipefail takes as a failure.
    ldd "$1" | grep "$2" >/dev/null || { echo "$(basename "$1") does not link $2"; exit 1; }
}
