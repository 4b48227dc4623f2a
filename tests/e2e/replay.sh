#!/usr/bin/env bash
# A seed and a script reproduce a game exactly: two runs print the same states.
set -u
game="$1"; out="$2"
rm -rf "$out"; mkdir -p "$out"
fail=0
script='wait 2\nstate\ntapstock\nwait 0.5\nstate\ndrag 540 1400 540 600 0.2\nwait 0.5\nstate\n'
for run in 1 2; do
    printf "$script" | "$game" --headless --seed 4242 --today 2026-03-15 --data-dir "$out/data$run" --script - \
        >"$out/state$run" 2>"$out/stderr$run" || { echo "FAIL: run $run: $(cat "$out/stderr$run")"; fail=1; }
done
[ "$(wc -l <"$out/state1")" -eq 3 ] || { echo "FAIL: expected 3 state lines: $(cat "$out/state1")"; fail=1; }
grep -q '"screens"' "$out/state1" || { echo "FAIL: state has no screens: $(head -c 300 "$out/state1")"; fail=1; }
cmp -s "$out/state1" "$out/state2" || { echo "FAIL: the same seed and script gave different states"; fail=1; }
exit $fail
