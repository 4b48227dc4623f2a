#!/usr/bin/env bash
# SIGKILL at random moments of monkey play (a deal, a drag, a flying card, auto-complete, the win
# show, a screen change, a store commit): every restart finds a sound store (nothing moved aside,
# no damaged saved game or record), comes up on the loading overlay and then home, and lays a
# sound Classic board; and the store lost at most the last frame's changes: each stored value is
# the last one the killed game had committed and reported, or a newer one, never an older one.
# KLONDIKE_KILLS sets the number of kills (default 12; scripts/kills runs 100).
set -u
game="$1"; out="$2"
monkey="$(dirname "$game")/klondike_monkey"
kills="${KLONDIKE_KILLS:-12}"
rm -rf "$out"; mkdir -p "$out"
fail=0
keys=(DATA_GAME_CLASSIS DATA_GAME_ARCADE DATA_GAME_DAILY USER_DATAKLONDIKE Calendar REWARD_DATA)

# The play: a monkey's lines (it checks them itself first; it never quits, so one run of the game
# plays them all, the debug keys giving wins, lost games and auto-complete), each followed by the
# stored values.
"$monkey" 2000 23 --no-quit --win-keys --script "$out/lines.txt" >"$out/monkey.txt" 2>&1 || {
    echo "FAIL: the monkey's own run failed: $(tail -3 "$out/monkey.txt")"; exit 1; }
script="$out/play.txt"
while IFS= read -r line; do
    echo "$line"
    for k in "${keys[@]}"; do echo "getpref $k"; done
done <"$out/lines.txt" >"$script"

play() {  # play DATA-DIR: the whole script in the background; its pid in $pid
    "$game" --headless --debug --seed 23 --today 2026-03-15 --data-dir "$1" --script "$script" >"$1.out" 2>"$1.err" &
    pid=$!
}
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
mkdir -p "$out/full"
start=$(now_ms)
play "$out/full"
wait "$pid" || { echo "FAIL: the play itself failed: $(tail -3 "$out/full.err")"; exit 1; }
total_ms=$(( $(now_ms) - start ))

check() {  # check DATA-DIR NAME
    local dir="$1" name="$2" k last stored
    if ls "$dir" | grep -q damaged; then echo "FAIL: $name: the store was moved aside: $(ls "$dir")"; fail=1; return; fi
    # The stored values first, before the restarted game changes anything.
    { for k in "${keys[@]}"; do echo "getpref $k"; done
      printf 'state\nwait 1.1\nstate\nclick OnButtonClassisClick\nwait 4\nstate\n'; } |
        "$game" --headless --today 2026-03-15 --data-dir "$dir" --script - >"$dir.restart" 2>"$dir.restart.err"
    if grep -q -E 'damaged|AddressSanitizer|runtime error' "$dir.restart.err"; then
        echo "FAIL: $name: $(grep -m1 -E 'damaged|AddressSanitizer|runtime error' "$dir.restart.err")"; fail=1; return
    fi
    # What the killed game reported, complete lines only (the kill may cut the last one).
    local reported="$dir.reported"
    if [ -n "$(tail -c 1 "$dir.out")" ]; then sed '$d' "$dir.out"; else cat "$dir.out"; fi >"$reported"
    for k in "${keys[@]}"; do
        stored=$(grep -m1 "^$k=" "$dir.restart")
        last=$(grep "^$k=" "$reported" | tail -1)
        [ -z "$last" ] || [ "$stored" = "$last" ] && continue
        if grep -Fxq -- "$stored" "$reported"; then
            echo "FAIL: $name: $k went back to an older value than the last one committed"; fail=1
        fi
    done
    local states; states=$(grep '^{' "$dir.restart")
    if ! echo "$states" | sed -n 1p | jq -e '.screens == ["Loading"]' >/dev/null ||
        ! echo "$states" | sed -n 2p | jq -e '.screens | index("Home")' >/dev/null; then
        echo "FAIL: $name: the restart did not come up on loading, then home"; fail=1
    fi
    if ! echo "$states" | sed -n 3p | jq -e '
        (.screens == ["PlayGame"]) and ([.columns[][], .stock[], .waste[]] | (length == 52) and (unique | length == 52))
        and ([range(0; 7) as $c | (.columns[$c] | length) >= .cardFlip[$c]] | all)' >/dev/null; then
        echo "FAIL: $name: the restarted Classic board is not sound"; fail=1
    fi
}

check "$out/full" "after a normal end"
for n in $(seq 1 "$kills"); do
    dir="$out/kill$n"
    mkdir -p "$dir"
    play "$dir"
    sleep "$(awk -v t="$total_ms" -v n="$n" 'BEGIN { srand(n * 7919); printf "%.3f", 0.05 + rand() * 0.9 * t / 1000 }')"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # Where the kill landed: the line under way (each line's report ends with the last key).
    done_lines=$(grep -c "^${keys[-1]}=" "$dir.out")
    moment=$(sed -n "$((done_lines + 1))p" "$out/lines.txt" | cut -d' ' -f1-2)
    echo "kill $n: after line $done_lines, during: ${moment:-(the end)}" >>"$out/moments.txt"
    check "$dir" "kill $n"
done
[ "$fail" -eq 0 ] && echo "kill_monkey: $kills kills, every restart sound (where they landed: $out/moments.txt)"
exit $fail
