# The demo as it runs on a machine without a desktop: no display, so it
# starts an Xvfb of its own, and no sound device. Usage: source demo_lib.sh,
# then demo_headless_env WORK, which keeps the runtime folder under WORK;
# demo_run_folder OUT names the run's folder from the demo's output in OUT.

demo_headless_env() {
    unset DISPLAY WAYLAND_DISPLAY
    # Strict string checks flag a read inside the X keyboard library's keymap
    # set-up (past an X reply's last name), not the client's own code; the
    # window test runs its X clients without them too.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"
    export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$1/run"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
}

# demo_run_folder OUT: the run's folder, as the demo's last line names it
# (nothing when it names none).
demo_run_folder() {
    tail -n 1 "$1" | sed -n 's/^demo: .* in \(\/.*\)$/\1/p'
}
