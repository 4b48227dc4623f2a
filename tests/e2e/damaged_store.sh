#!/usr/bin/env bash
# A garbage prefs.sqlite3 is moved aside (never deleted), a message goes to stderr, and the game
# starts with a fresh store that works.
set -u
game="$1"; out="$2"
rm -rf "$out"; mkdir -p "$out/data"
fail=0
head -c 4096 /dev/urandom >"$out/data/prefs.sqlite3"
cp "$out/data/prefs.sqlite3" "$out/garbage"

printf 'getpref X\n' | "$game" --headless --data-dir "$out/data" --pref-int X=3 --script - \
    >"$out/stdout" 2>"$out/stderr"
rc=$?
[ "$rc" -eq 0 ] || { echo "FAIL: exit $rc with a damaged store: $(cat "$out/stderr")"; fail=1; }
[ -s "$out/stderr" ] || { echo "FAIL: no message about the damaged store"; fail=1; }
grep -qxF "X=3" "$out/stdout" || { echo "FAIL: the fresh store does not work: $(cat "$out/stdout")"; fail=1; }
kept=0
for f in "$out"/data/*; do
    [ "$f" != "$out/data/prefs.sqlite3" ] && cmp -s "$f" "$out/garbage" && kept=1
done
[ "$kept" -eq 1 ] || { echo "FAIL: the damaged file was not kept: $(ls "$out/data")"; fail=1; }

printf 'getpref X\n' | "$game" --headless --data-dir "$out/data" --script - >"$out/stdout" 2>"$out/stderr"
grep -qxF "X=3" "$out/stdout" || { echo "FAIL: the fresh store did not persist: $(cat "$out/stdout")"; fail=1; }
exit $fail
