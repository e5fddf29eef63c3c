#!/usr/bin/env bash
# How long the end of a game takes to show its word lists, with the printer
# echo on and off, as a player sees it: the real program in an 80 x 25 tmux
# window, in a folder whose word files hold one 11-letter word, TRAMPOLINES
# (the others are the full files), so that every game of 11 letters is the
# report of its 1,074 words. A tmux control-mode client sends Esc on the
# game screen and times the output that shows "Press any key for SUMMARY".
# Games alternate between the echo on and off (switched at the menu); the
# medians of each are printed with their ratio. A measurement, not a test.
#
#   bench/report_echo_latency.sh [path/to/lexipond] [GAMES]   (default: build/lexipond, 12)
set -euo pipefail

command -v python3 >/dev/null || { echo "python3 is needed" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=bench/lib.sh
source "$here/lib.sh"
binary=$(realpath "${1:-build/lexipond}")
games=${2:-12}
words_tool="$(dirname "$binary")/tools/lexipond-words"
[[ -x "$words_tool" ]] || { echo "no word tool at $words_tool" >&2; exit 2; }

# The word files, built before the game starts in the folder.
list=$(mktemp)
awk '{ if (length($1) != 11 || $1 == "trampolines") print }' "$here/../data/words.txt" > "$list"
bench_start report "$binary"
"$words_tool" build "$list" "$work"
rm -f "$list"
wait_for "ESC - End Program"

python3 - "$socket" "$games" <<'PY'
import os, select, statistics, subprocess, sys, time

socket, games = sys.argv[1], int(sys.argv[2])

def screen():
    return subprocess.run(["tmux", "-L", socket, "capture-pane", "-p", "-t", "bench"],
                          capture_output=True, text=True).stdout

def keys(*names):
    subprocess.run(["tmux", "-L", socket, "send-keys", "-t", "bench", *names], check=True)

def wait_for(*texts, timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        shown = screen()
        for text in texts:
            if text in shown:
                return text
        time.sleep(0.02)
    sys.exit("none of %r appeared:\n%s" % (texts, screen()))

client = subprocess.Popen(["tmux", "-L", socket, "-C", "attach", "-t", "bench"],
                          stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
buffer = b""

def drain(timeout):
    global buffer
    end = time.monotonic() + timeout
    while True:
        left = end - time.monotonic()
        if left <= 0 or not select.select([client.stdout], [], [], left)[0]:
            return
        buffer += os.read(client.stdout.fileno(), 65536)

def timed_esc():
    """Sends Esc and returns the milliseconds until the SUMMARY prompt is output."""
    global buffer
    drain(0.2)
    buffer = b""
    start = time.monotonic()
    client.stdin.write(b"send-keys -t bench Escape\n")
    while time.monotonic() - start < 10:
        if select.select([client.stdout], [], [], 0.5)[0]:
            buffer += os.read(client.stdout.fileno(), 65536)
            if b"SUMMARY" in buffer:
                return (time.monotonic() - start) * 1000
    sys.exit("the word lists did not appear:\n" + screen())

def set_echo(on):
    wait_for("ESC - End Program")
    if ("Turn Printer Off" in screen()) != on:
        keys("3")
        wait_for("Turn Printer Off" if on else "Turn Printer On")

def play(count):
    times = []
    keys("1")
    shown = wait_for("Type your name:", "Is your NAME on file")
    if shown == "Type your name:":
        keys("-l", "bench")
        keys("Enter")
    else:
        keys("y")
        wait_for("Then are you")
        keys("y")
    for game in range(count):
        wait_for("What word length do you want")
        keys("-l", "11")
        keys("Enter")
        wait_for("Press any key to start")
        keys("Space")
        wait_for("I found")  # the search is over: the report alone is timed
        times.append(timed_esc())
        time.sleep(0.2)
        keys("Space")
        wait_for("Point SUMMARY")
        time.sleep(0.2)
        keys("Space")  # the result enters the table: the table follows
        time.sleep(0.4)
        keys("Space" if game + 1 < count else "Escape")
    # The end of play: the five tables, each ended by a key.
    end = time.monotonic() + 30
    while "ESC - End Program" not in screen() and time.monotonic() < end:
        keys("Space")
        time.sleep(0.3)
    return times

drain(0.5)
on, off = [], []
for round in range(2):
    set_echo(True)
    on += play(games // 4 or 1)
    set_echo(False)
    off += play(games // 4 or 1)
client.stdin.close()
client.terminate()
m_on, m_off = statistics.median(on), statistics.median(off)
print("Esc to the word lists of TRAMPOLINES: echo off median %.1f ms (%d games), echo on median %.1f ms (%d games)"
      % (m_off, len(off), m_on, len(on)))
ratio = m_on / m_off
print("report with the printer echo on in tmux: %.2f x the report with it off; goal: %s"
      % (ratio, "at most 1.1 x: met" if ratio <= 1.1 else "at most 1.1 x: NOT met"))
PY
reports=$(grep -c "The following words may be found in TRAMPOLINES:" "$work/LPT1.PRN" || true)
echo "LPT1.PRN holds $reports reports of TRAMPOLINES ($(wc -c < "$work/LPT1.PRN") bytes)"
