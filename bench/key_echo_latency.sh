#!/usr/bin/env bash
# How long a typed key takes to show on the terminal: the time from tmux
# taking a letter (send-keys from a control-mode client) to the first
# output of the pane that shows it. Measured in one run, key by key in
# turn, for:
#   cat in an 80 x 25 window (the terminal's own echo: the floor),
#   boggle in an 80 x 25 window, where it is installed (Debian's bsdgames),
#   Lexipond on its game screen once the search is over, at 80 x 25 and at
#   250 x 80.
# The keys go in rounds, one key to each program in a new random order each
# round, so that what else the machine does falls on all of them alike; the
# first WARMUP rounds (default 5) are not counted. Prints the median and
# the spread over KEYS keys (default 150) for each, then the goals:
# Lexipond at 80 x 25 within 1.2 times boggle's echo, and at 250 x 80 within
# 1.2 times its own at 80 x 25. A measurement, not a test.
#
#   bench/key_echo_latency.sh [path/to/lexipond]      (default: build/lexipond)
set -euo pipefail

command -v python3 >/dev/null || { echo "python3 is needed" >&2; exit 2; }
# shellcheck source=bench/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
binary=${1:-build/lexipond}

sessions=()

bench_command echo-cat 80 25 cat
sessions+=("cat=$socket")

boggle=$(command -v boggle || true)
[[ -n "$boggle" || ! -x /usr/games/boggle ]] || boggle=/usr/games/boggle
if [[ -n "$boggle" ]]; then
  bench_command echo-boggle 80 25 "$boggle" -t 900
  wait_for "Type <space> to begin"
  keys Space
  wait_for "Type '?' for help"
  sessions+=("boggle=$socket")
else
  echo "boggle is not installed (Debian's package bsdgames): cat is the only reference"
fi

bench_start echo-80x25 "$binary" 80 25
wait_for "ESC - End Program"
enter_game
sessions+=("lexipond 80 x 25=$socket")

bench_start echo-250x80 "$binary" 250 80
wait_for "ESC - End Program"
enter_game
sessions+=("lexipond 250 x 80=$socket")
sleep 0.5

KEYS=${KEYS:-150} WARMUP=${WARMUP:-5} python3 - "${sessions[@]}" <<'PY'
import os, random, re, select, statistics, subprocess, sys, time

csi = re.compile(rb"\x1b\[[0-9;?]*[ -/]*[@-~]|\x1b[()][0-9A-Za-z]|\x1b[=>78]")


class Client:
    """A tmux control-mode client of one server, attached to its window."""

    def __init__(self, label, socket):
        self.label = label
        self.process = subprocess.Popen(["tmux", "-L", socket, "-C", "attach", "-t", "bench"],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
        self.buffer = b""
        self.latencies = []
        self.typed = 0

    def lines(self, timeout):
        """The client's lines that arrive within the timeout."""
        end = time.monotonic() + timeout
        while True:
            while b"\n" in self.buffer:
                line, self.buffer = self.buffer.split(b"\n", 1)
                yield line
            left = end - time.monotonic()
            if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                return
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                return
            self.buffer += chunk

    def drain(self, timeout=0.0):
        for _ in self.lines(timeout):
            pass

    def send(self, command):
        self.process.stdin.write(command.encode() + b"\n")

    def close(self):
        self.process.stdin.close()
        self.process.terminate()


def shown(line):
    """The text a %output line puts on the screen, escapes undone."""
    data = line.split(b" ", 2)[2] if line.count(b" ") >= 2 else b""
    data = re.sub(rb"\\([0-7]{3})", lambda m: bytes([int(m.group(1), 8)]), data)
    return csi.sub(b"", data)


def time_key(client, letter, counted):
    if client.typed == 10:
        client.send("send-keys -t bench Enter")
        client.drain(0.2)
        client.typed = 0
    client.drain()
    start = time.monotonic()
    client.send("send-keys -t bench " + letter)
    for line in client.lines(1.0):
        if line.startswith(b"%output") and letter.encode() in shown(line).lower():
            if counted:
                client.latencies.append((time.monotonic() - start) * 1000)
            break
    client.typed += 1


clients = [Client(*arg.split("=", 1)) for arg in sys.argv[1:]]
for client in clients:
    client.drain(0.5)  # what the attach itself prints
keys = int(os.environ.get("KEYS", "150"))
warmup = int(os.environ.get("WARMUP", "5"))
letters = "qwyzuvk"
for i in range(warmup + keys):
    order = clients[:]
    random.shuffle(order)
    for client in order:
        time_key(client, letters[i % len(letters)], i >= warmup)
        client.drain(random.uniform(0.02, 0.05))
for client in clients:
    client.close()

medians = {}
for client in clients:
    got = sorted(client.latencies)
    if len(got) < keys * 5 // 6:
        sys.exit("%s: only %d of %d keys were seen echoed" % (client.label, len(got), keys))
    medians[client.label] = statistics.median(got)
    print("key echo, %-17s median %.2f ms, min %.2f ms, 90th percentile %.2f ms, max %.2f ms (%d keys)"
          % (client.label + ":", medians[client.label], got[0], got[int(len(got) * 0.9)], got[-1], len(got)))


def goal(text, ratio, limit):
    print("%s: %.2f x; goal: at most %.1f x: %s" % (text, ratio, limit, "met" if ratio <= limit else "NOT met"))


small, large = medians["lexipond 80 x 25"], medians["lexipond 250 x 80"]
if "boggle" in medians:
    goal("key echo at 80 x 25 against boggle's", small / medians["boggle"], 1.2)
else:
    print("key echo at 80 x 25 against cat's (boggle not installed): %.2f x" % (small / medians["cat"]))
goal("key echo at 250 x 80 against itself at 80 x 25", large / small, 1.2)
PY
