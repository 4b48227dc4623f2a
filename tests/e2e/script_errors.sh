#!/usr/bin/env bash
# A script line that cannot run prints "error: LINE: why" and the driver exits 2; the lines
# before it have run, the lines after it have not.
set -u
game="$1"; out="$2"
mkdir -p "$out"
fail=0

expect_line_error() {  # expect_line_error LINE [extra options...]
    local line="$1"; shift
    printf 'state\n%s\nstate\n' "$line" | "$game" --headless --data-dir "$out/data" --script - "$@" \
        >"$out/stdout" 2>"$out/stderr"
    local rc=$?
    if [ "$rc" -ne 2 ] || ! grep -qF "error: $line:" "$out/stderr" || [ "$(wc -l <"$out/stdout")" -ne 1 ]; then
        echo "FAIL: '$line' -> exit $rc, $(wc -l <"$out/stdout") state lines, stderr: $(cat "$out/stderr")"
        fail=1
    fi
}

expect_line_error "tapp 10 10"
expect_line_error "tap 10"
expect_line_error "tap ten 10"
expect_line_error "drag 1 2 3"
expect_line_error "wait -1"
expect_line_error "wait soon"
expect_line_error "key Q"
expect_line_error "resize 10 10"
expect_line_error "tapcard 52"
expect_line_error "dragcard 3 11"
expect_line_error "click NoSuchOperation"
expect_line_error "shot board"                    # no --out
expect_line_error "shot ../escape" --out "$out/shots"
expect_line_error "state extra"

# Comments and blank lines are no commands.
printf '# a comment\n\n   \nstate   # trailing comment\nquit\nstate\n' |
    "$game" --headless --data-dir "$out/data" --script - >"$out/stdout" 2>"$out/stderr"
rc=$?
if [ "$rc" -ne 0 ] || [ "$(wc -l <"$out/stdout")" -ne 1 ]; then
    echo "FAIL: comments, blank lines and quit -> exit $rc, stdout: $(cat "$out/stdout") stderr: $(cat "$out/stderr")"
    fail=1
fi
exit $fail
