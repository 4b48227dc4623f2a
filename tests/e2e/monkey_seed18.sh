#!/usr/bin/env bash
# Monkey seed 18: on home at 1536 x 2048 a tap at (998, 1739) quit the game, 4 pixels above the
# tap area `state` reported for home's quit button (the grown area reached up to the Daily
# button's edge, the report only halfway). The reported area must hold every point that reaches
# the button: the seed's point is inside it and quits; 3 pixels above the reported top does not.
set -u
game="$1"; out="$2"
rm -rf "$out"; mkdir -p "$out"
fail=0
run() {  # run NAME LINES...: a fresh game at 1536 x 2048 on home, then the lines
    local name="$1"; shift
    { printf 'resize 1536 2048\nwait 1.5\nstate\n'; printf '%s\n' "$@"; } |
        "$game" --headless --seed 18 --today 2026-03-15 --data-dir "$out/$name" --script - \
            >"$out/$name.out" 2>"$out/$name.err"
}

run area
quit=$(head -n 1 "$out/area.out" | jq -c '.controls[] | select(.name == "ButtonBackClick")')
[ -n "$quit" ] || { echo "FAIL: home shows no quit button: $(head -c 300 "$out/area.out")"; exit 1; }
read -r x y w h < <(jq -r '"\(.x) \(.y) \(.w) \(.h)"' <<<"$quit")
if ! [ 998 -ge "$x" ] || ! [ 998 -lt $((x + w)) ] || ! [ 1739 -ge "$y" ] || ! [ 1739 -lt $((y + h)) ]; then
    echo "FAIL: (998, 1739) quits the game but lies outside the reported quit area $quit"; fail=1
fi

run seed "tap 998 1739" "state"
grep -q "the game quit" "$out/seed.err" || { echo "FAIL: the seed's tap did not quit"; fail=1; }

run above "tap 998 $((y - 3))" "wait 0.5" "state"
if grep -q "the game quit" "$out/above.err"; then echo "FAIL: a tap 3 pixels above the reported quit area quit"; fail=1; fi
exit $fail
