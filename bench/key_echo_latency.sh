#!/usr/bin/env bash
# How long a key typed on the game screen takes to reach the terminal: the
# real program in an 80 x 25 tmux window, on the game screen once the search
# is over; a tmux control-mode client sends each letter and times the first
# output of the pane that shows it. Prints the median and the spread over 60
# keys. A measurement, not a test.
#
#   bench/key_echo_latency.sh [path/to/lexipond]      (default: build/lexipond)
set -euo pipefail

command -v python3 >/dev/null || { echo "python3 is needed" >&2; exit 2; }
# shellcheck source=bench/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
bench_start latency "${1:-}"

wait_for "ESC - End Program"
enter_game
sleep 0.5

python3 - "$socket" <<'PY'
import random, re, select, statistics, subprocess, sys, time

socket = sys.argv[1]
client = subprocess.Popen(["tmux", "-L", socket, "-C", "attach", "-t", "bench"],
                          stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
csi = re.compile(rb"\x1b\[[0-9;?]*[ -/]*[@-~]|\x1b[()][0-9A-Za-z]|\x1b[=>78]")
buffer = b""

def lines(timeout):
    """The control client's lines that arrive within the timeout."""
    global buffer
    end = time.monotonic() + timeout
    while True:
        while b"\n" in buffer:
            line, buffer = buffer.split(b"\n", 1)
            yield line
        left = end - time.monotonic()
        if left <= 0 or not select.select([client.stdout], [], [], left)[0]:
            return
        chunk = client.stdout.read1(65536) if hasattr(client.stdout, "read1") else client.stdout.read(4096)
        if not chunk:
            return
        buffer += chunk

def shown(line):
    """The text a %output line puts on the screen, escapes undone."""
    data = line.split(b" ", 2)[2] if line.count(b" ") >= 2 else b""
    data = re.sub(rb"\\([0-7]{3})", lambda m: bytes([int(m.group(1), 8)]), data)
    return csi.sub(b"", data)

def send(command):
    client.stdin.write(command.encode() + b"\n")

for _ in lines(0.5):  # what the attach itself prints
    pass
latencies = []
letters = "qwyzuvk"
typed = 0
for i in range(60):
    if typed == 10:
        send("send-keys -t bench Enter")
        for _ in lines(0.2):
            pass
        typed = 0
    letter = letters[i % len(letters)]
    start = time.monotonic()
    send("send-keys -t bench " + letter)
    for line in lines(1.0):
        if line.startswith(b"%output") and letter.upper().encode() in shown(line):
            latencies.append((time.monotonic() - start) * 1000)
            break
    typed += 1
    for _ in lines(random.uniform(0.05, 0.15)):
        pass
client.stdin.close()
client.terminate()
if len(latencies) < 50:
    sys.exit("only %d of 60 keys were seen echoed" % len(latencies))
latencies.sort()
print("key echo on the game screen: median %.1f ms, min %.1f ms, 90th percentile %.1f ms, max %.1f ms (%d keys)"
      % (statistics.median(latencies), latencies[0], latencies[int(len(latencies) * 0.9)], latencies[-1], len(latencies)))
PY
