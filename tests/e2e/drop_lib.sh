# The lines of the client's diagnostics (on with MOHE_DEBUG_LOG=1) that name a
# frame it dropped or refused. Usage: source drop_lib.sh
readonly DROP_LINES='dropped|ignored|cut short|refused'

# drop_lines FILE...: those lines of the clients' outputs, without file names.
drop_lines() { grep -hE -- "$DROP_LINES" "$@" || true; }
