#!/usr/bin/env bash
# The game in a real X window (Xvfb), fired only through real input events:
# Space and Left Shift sent with xdotool, the HUD's two fire buttons clicked
# with the mouse at their place, and a game controller (SDL's virtual
# controller, attached with --virtual-gamepad and fed its A and X buttons
# through a pipe). The autoplay bot only steers (--autoplay-fly-only), so
# every shot of the run comes from these inputs. Window screenshots are taken
# with ImageMagick's import (about every 8 s, while an input is held); the race report then says, per input, how often
# it pressed a fire button and how many shots it fired, and per weapon what
# was taken, fired, hit and killed.
#
#   bash tools/windowcheck/window_check.sh [GAME] [OUTDIR]
#   (defaults: build/app/novacircuit, build/window-check; LEVEL=1:0, a level
#    of random items with both slots; LAPS=3; DISPLAY_NUMBER=71; EVERY=2.5
#    seconds from one input to the next, each held for 80 % of it)
#
# Needs Xvfb, xdotool and ImageMagick (scripts/deps.sh installs them).
# Exits 1 unless items were taken, each of keyboard, controller and pointer
# fired shots, and a computer ship was killed.
set -euo pipefail
cd "$(dirname "$0")/../.."
GAME=${1:-build/app/novacircuit}
OUT=${2:-build/window-check}
LEVEL=${LEVEL:-1:0}
LAPS=${LAPS:-3}
EVERY=${EVERY:-2.5}
NUMBER=${DISPLAY_NUMBER:-71}
export DISPLAY=":$NUMBER"

for tool in Xvfb xdotool import python3; do
    command -v "$tool" >/dev/null || { echo "window_check: $tool is missing (bash scripts/deps.sh)"; exit 2; }
done
[ -x "$GAME" ] || { echo "window_check: no game at $GAME (build it first)"; exit 2; }

rm -rf "$OUT"
mkdir -p "$OUT/shots"
PAD="$OUT/pad"
mkfifo "$PAD"

XVFB_PID=""
GAME_PID=""
cleanup() {
    exec 3>&- 2>/dev/null || true
    [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT

# A display of our own unless one is already up on that number.
if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 1280x720x24 >"$OUT/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
fi

"$GAME" --race "$LEVEL" --autoplay --autoplay-fly-only --virtual-gamepad "$PAD" --quit-after-laps "$LAPS" \
    --quit-after-race --seconds 600 --seed 1 --data-dir "$OUT/data" --report "$OUT/report.json" >"$OUT/game.log" 2>&1 &
GAME_PID=$!
exec 3>"$PAD"  # held open for the whole run: the game reads the controller's commands from it

WINDOW=""
for _ in $(seq 100); do
    WINDOW=$(xdotool search --onlyvisible --pid "$GAME_PID" 2>/dev/null | tail -1 || true)
    [ -n "$WINDOW" ] && break
    sleep 0.2
done
[ -n "$WINDOW" ] || { echo "window_check: the game opened no window"; cat "$OUT/game.log"; exit 1; }
xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true

# The HUD's fire buttons in a 1280x720 window (upper gate: slot 1, lower: slot 2).
SLOT1_X=1205 SLOT1_Y=257
SLOT2_X=1205 SLOT2_Y=369

# Held for 80 % of the turn; a due screenshot is taken halfway, while the
# weapon fires.
shot=0
last_shot=$SECONDS
hold() {
    local half
    half=$(python3 -c "print($EVERY * 0.4)")
    sleep "$half"
    if [ $((SECONDS - last_shot)) -ge 8 ]; then
        shot=$((shot + 1))
        import -window root "$OUT/shots/$(printf 'shot-%03d.png' $shot)" 2>/dev/null || true
        last_shot=$SECONDS
    fi
    sleep "$half"
}
click() {  # the pointer there first, then the button down (a frame later) and held
    xdotool mousemove --window "$WINDOW" "$1" "$2"
    sleep 0.2
    xdotool mousedown 1
    hold
    xdotool mouseup 1
}
press() {  # one input of the round, held for a while
    case "$1" in
        key1) xdotool keydown space; hold; xdotool keyup space ;;
        key2) xdotool keydown Shift_L; hold; xdotool keyup Shift_L ;;
        pad1) echo "press a" >&3; hold; echo "release a" >&3 ;;
        pad2) echo "press x" >&3; hold; echo "release x" >&3 ;;
        click1) click $SLOT1_X $SLOT1_Y ;;
        click2) click $SLOT2_X $SLOT2_Y ;;
    esac
    xdotool mousemove --window "$WINDOW" 640 60  # the pointer off the buttons
}
# The game may close its window between two commands at the race's end.
safe_press() { press "$1" 2>/dev/null || true; }

# Slot 1 twice as often (the gate that fills first), and the buttons clicked
# as often as keys and controller together: a click on an empty slot does
# nothing, where a key press still counts.
inputs=(click1 key1 click1 pad1 click2 key2 click1 key1 click1 pad1 click2 pad2)
round=0
while kill -0 "$GAME_PID" 2>/dev/null; do
    safe_press "${inputs[$((round % ${#inputs[@]}))]}"
    round=$((round + 1))
    sleep "$(python3 -c "print($EVERY * 0.2)")"
done
GAME_PID=""
exec 3>&-

[ -f "$OUT/report.json" ] || { echo "window_check: the game wrote no report"; tail -20 "$OUT/game.log"; exit 1; }
python3 - "$OUT/report.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
print(f"race {r['world']}:{r['level']} on {r['track']}, {r['playerLapsCompleted']} laps, stop: {r['stopReason']}")
print("fire inputs (presses / shots):", ", ".join(f"{f['name']} {f['presses']}/{f['shots']}" for f in r["fireInputs"]))
print("weapons (taken / shots / hits / kills):",
      ", ".join(f"{w['name']} {w['picked']}/{w['shots']}/{w['hits']}/{w['kills']}" for w in r["weapons"]))
shots = {f["name"]: f["shots"] for f in r["fireInputs"]}
checks = {
    "items taken": sum(w["picked"] for w in r["weapons"]) > 0,
    "shots by keyboard": shots.get("keyboard", 0) > 0,
    "shots by gamepad": shots.get("gamepad", 0) > 0,
    "shots by pointer": shots.get("pointer", 0) > 0,
    "no shots by the bot": shots.get("bot", 0) == 0,
    "computer ships killed": sum(w["kills"] for w in r["weapons"]) > 0,
}
for name, ok in checks.items():
    print(("PASS " if ok else "FAIL ") + name)
sys.exit(0 if all(checks.values()) else 1)
PY
