#!/usr/bin/env bash
# The command line: an unknown or malformed option names itself and exits 2; --help exits 0.
set -u
game="$1"; out="$2"
mkdir -p "$out"
fail=0

expect_usage_error() {  # expect_usage_error TEXT-IN-MESSAGE ARGS...
    local want="$1"; shift
    "$game" "$@" >"$out/stdout" 2>"$out/stderr" </dev/null
    local rc=$?
    if [ "$rc" -ne 2 ] || ! grep -qF -- "$want" "$out/stderr"; then
        echo "FAIL: klondike $* -> exit $rc, stderr: $(cat "$out/stderr")"
        fail=1
    fi
}

expect_usage_error "--bogus" --headless --bogus
expect_usage_error "frobnicate" frobnicate
expect_usage_error "--size" --headless --size 100
expect_usage_error "--size" --headless --size 0x960
expect_usage_error "--seed" --headless --seed -4
expect_usage_error "--seed" --headless --seed +-4
expect_usage_error "--today" --headless --today 2026-02-30
expect_usage_error "--pref-int" --headless --pref-int LevelMax=many
expect_usage_error "--pref" --headless --pref =value
expect_usage_error "--script" --headless --script
expect_usage_error "--renderer" --renderer fast
expect_usage_error "--renderer" --headless --renderer
expect_usage_error "no-such-script.txt" --script "$out/no-such-script.txt"

"$game" --help >"$out/help" 2>&1 || { echo "FAIL: --help exits non-zero"; fail=1; }
grep -q -- "--headless" "$out/help" || { echo "FAIL: --help lists no options"; fail=1; }

# No display: a clear message and exit 1 (SDL's invisible fallback window does not count).
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$game" --data-dir "$out/data" \
    >"$out/stdout" 2>"$out/stderr" </dev/null
rc=$?
if [ "$rc" -ne 1 ] || ! grep -q "no display" "$out/stderr"; then
    echo "FAIL: without a display -> exit $rc, stderr: $(cat "$out/stderr")"
    fail=1
fi

# The renderer: an accelerated one that cannot be made (SDL's dummy video has no OpenGL) gives way
# to the software one with a message, and the game runs and quits cleanly on a terminate signal.
windowed_renderer() {  # windowed_renderer CHOICE WANT-IN-STDERR
    # Emptied before the start: the game opens it only once it runs, and the wait below must not
    # find the last run's frame there and stop the game before it can take the signal.
    : >"$out/stderr"
    env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --data-dir "$out/data" --renderer "$1" \
        --trace-start >"$out/stdout" 2>"$out/stderr" </dev/null &
    local pid=$!
    for _ in $(seq 100); do
        grep -q "first frame presented" "$out/stderr" && break
        sleep 0.1
    done
    kill -TERM "$pid"
    wait "$pid"
    local rc=$?
    if [ "$rc" -ne 0 ] || ! grep -q "first frame presented.*renderer software" "$out/stderr" ||
        ! grep -q -- "$2" "$out/stderr"; then
        echo "FAIL: --renderer $1 on a machine without OpenGL -> exit $rc, stderr: $(cat "$out/stderr")"
        fail=1
    fi
}
windowed_renderer accelerated "no accelerated renderer"
windowed_renderer software "renderer software"
# Sound: the mixer library is loaded when the device opens (SDL's dummy audio is a device), so the
# game must find it and play with sound, saying nothing of a missing device.
: >"$out/stderr"
env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --data-dir "$out/data" --trace-start \
    >"$out/stdout" 2>"$out/stderr" </dev/null &
pid=$!
for _ in $(seq 100); do
    grep -q "first frame presented" "$out/stderr" && break
    sleep 0.1
done
sleep 1
kill -TERM "$pid"
wait "$pid"
rc=$?
if [ "$rc" -ne 0 ] || grep -q "no audio device\|cannot load sound" "$out/stderr"; then
    echo "FAIL: a window with a (dummy) audio device -> exit $rc, stderr: $(cat "$out/stderr")"
    fail=1
fi
# The debug keys act only with --debug: without it, X wins nothing and stores no best time.
for flag in "" --debug; do
    rm -rf "$out/keys"
    printf 'wait 1.1\nclick OnButtonClassisClick\nwait 3\nkey X\nwait 0.5\nstate\ngetpref TOP_SCOREKLONDIKE1\n' |
        "$game" --headless $flag --seed 7 --data-dir "$out/keys" --script - >"$out/keys.out" 2>"$out/stderr"
    popup=$(grep -c '"popup":true' "$out/keys.out")
    if [ -z "$flag" ] && [ "$popup" -ne 0 ]; then echo "FAIL: key X won a game without --debug"; fail=1; fi
    if [ -n "$flag" ] && [ "$popup" -ne 1 ]; then echo "FAIL: key X did not win with --debug"; fail=1; fi
done

# A headless run without a script starts and quits cleanly.
"$game" --headless --data-dir "$out/data" </dev/null || { echo "FAIL: a bare headless run exits non-zero"; fail=1; }
exit $fail
