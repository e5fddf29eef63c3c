#!/usr/bin/env bash
# What the game does when its terminal hangs up: the real program in a
# pseudo-terminal that is not its controlling terminal (a session of its
# own, so that no SIGHUP comes: the hang-up is seen on the terminal alone),
# at the menu and on the game screen once the search is over; the other
# side of the terminal is then closed. Prints, for each, how long the game
# took to end, its exit status and the CPU it used after the hang-up, with
# the goal: no spin (it ends within a second, as on SIGHUP with status
# 129, having used under 20 ms of CPU after the hang-up). A measurement,
# not a test.
#
#   bench/hangup_cpu.sh [path/to/lexipond]      (default: build/lexipond)
set -euo pipefail

command -v python3 >/dev/null || { echo "python3 is needed" >&2; exit 2; }
binary=$(realpath "${1:-build/lexipond}")
[[ -x "$binary" ]] || { echo "no program at $binary (build it first: make build)" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/lexipond-hangup.XXXXXX")
trap 'rm -rf "$work"' EXIT

python3 - "$binary" "$work" <<'PY'
import fcntl, os, select, struct, sys, termios, time

binary, work = sys.argv[1], sys.argv[2]


def cpu_ns(pid):
    with open("/proc/%d/schedstat" % pid) as stat:
        return int(stat.read().split()[0])


def hang_up(label, steps):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    pid = os.fork()
    if pid == 0:
        os.setsid()  # no controlling terminal: the hang-up sends no signal
        os.dup2(slave, 0)
        os.dup2(slave, 1)
        os.dup2(os.open(os.devnull, os.O_WRONLY), 2)
        os.chdir(work)
        os.environ.update(TERM="xterm-256color", LANG="C.UTF-8")
        os.execv(binary, [binary])
    os.close(slave)
    shown = b""
    for keys, text in steps:
        if keys:
            os.write(master, keys)
        shown = b""
        end = time.monotonic() + 10
        while text not in shown:
            if time.monotonic() > end or not select.select([master], [], [], 1)[0]:
                sys.exit("%s: %r did not appear" % (label, text))
            shown += os.read(master, 65536)
    time.sleep(0.5)  # the game waits
    before = cpu_ns(pid)
    start = time.monotonic()
    os.close(master)
    _, status, usage = os.wait4(pid, 0)
    took = time.monotonic() - start
    total_ns = (usage.ru_utime + usage.ru_stime) * 1e9
    after_ms = max(total_ns - before, 0) / 1e6
    code = os.waitstatus_to_exitcode(status)
    met = took < 1.0 and code == 129 and after_ms < 20
    print("hang-up %-16s ended in %.1f ms with status %d, %.1f ms of CPU after the hang-up; goal: no spin: %s"
          % (label + ":", took * 1000, code, after_ms, "met" if met else "NOT met"))


menu = [(b"", b"ESC - End Program")]
hang_up("at the menu", menu)
hang_up("on the game screen", menu + [(b"1", b"Type your name:"), (b"hup\r", b"What word length do you want"),
                                      (b"7\r", b"Press any key to start"), (b" ", b"I found")])
PY
