#!/usr/bin/env bash
# --pref and --pref-int are stored before start-up, `getpref` reads them back, and they persist
# across runs that share a data folder.
set -u
game="$1"; out="$2"
rm -rf "$out"; mkdir -p "$out"
fail=0

run() {  # run SCRIPT-TEXT OPTIONS... ; stdout in $out/stdout
    printf "$1" | "$game" --headless --data-dir "$out/data" --script - "${@:2}" >"$out/stdout" 2>"$out/stderr" ||
        { echo "FAIL: run exited non-zero: $(cat "$out/stderr")"; fail=1; }
}
expect_line() {
    grep -qxF "$1" "$out/stdout" || { echo "FAIL: expected '$1' in: $(cat "$out/stdout")"; fail=1; }
}

run 'getpref X\ngetpref NAME\ngetpref ABSENT\n' --pref-int X=5 --pref "NAME=two words=yes"
expect_line "X=5"
expect_line "NAME=two words=yes"
expect_line "ABSENT="

run 'getpref X\ngetpref NAME\n'
expect_line "X=5"
expect_line "NAME=two words=yes"

# A later setting of the same key wins; negative ints print in decimal.
run 'getpref X\n' --pref-int X=7 --pref-int X=-12
expect_line "X=-12"
exit $fail
