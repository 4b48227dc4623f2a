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

# Stored strings written behind the game's back, not UTF-8 and with a line break: getpref shows
# their bad bytes as \xNN on one line, and the state line stays valid JSON.
sqlite3 "$out/data/prefs.sqlite3" "INSERT OR REPLACE INTO prefs VALUES('Y', NULL, CAST(X'FF0A583D31C3' AS TEXT));
  INSERT OR REPLACE INTO prefs VALUES('Z', NULL, 'caf' || CAST(X'C3A9' AS TEXT))"
printf 'getpref Y\ngetpref Z\nstate\n' | "$game" --headless --data-dir "$out/data" --script - \
    >"$out/stdout" 2>"$out/stderr"
rc=$?
[ "$rc" -eq 0 ] || { echo "FAIL: exit $rc with a stored string that is not UTF-8: $(cat "$out/stderr")"; fail=1; }
[ "$(sed -n 1p "$out/stdout")" = 'Y=\xff\x0aX=1\xc3' ] || { echo "FAIL: getpref Y printed: $(sed -n 1,2p "$out/stdout")"; fail=1; }
[ "$(sed -n 2p "$out/stdout")" = "Z=café" ] || { echo "FAIL: getpref Z printed: $(sed -n 2p "$out/stdout")"; fail=1; }
sed -n 3p "$out/stdout" | jq -e .prefs >/dev/null || { echo "FAIL: the state line is not JSON"; fail=1; }
exit $fail
