# Helpers for the terminal end-to-end flows: the real binary in a private
# tmux server, keys in by send-keys, the screen out by capture-pane.
#
# A flow calls start_game, then waits and checks; every check that fails
# ends the flow with a message and status 1. The tmux server (on a socket of
# its own) and the working directory go away when the flow ends.

set -uo pipefail
export LC_ALL=C.UTF-8  # so that ${line:column:length} counts characters
unset TMUX             # our own server, even when run from inside tmux

SOCKET="lexipond-e2e-$$-0"
SERVERS=0  # tmux servers this flow has ended
SESSION="e2e"
WORK=""
GAME=""

fail() {
  echo "FAIL: $*" >&2
  if [[ -n "$WORK" ]] && tmux -L "$SOCKET" has-session 2>/dev/null; then
    echo "--- screen ---" >&2
    tmux -L "$SOCKET" capture-pane -p -t "$SESSION" >&2 || true
    echo "--------------" >&2
  fi
  if [[ -n "$WORK" && -s "$WORK/stderr.txt" ]]; then
    echo "--- standard error ---" >&2
    cat "$WORK/stderr.txt" >&2
  fi
  exit 1
}

# Ends the flow's tmux server and takes a new socket name for the next one:
# a server that is still going away cannot be met by the next start.
cleanup() {
  tmux -L "$SOCKET" kill-server 2>/dev/null || true
  SERVERS=$((SERVERS + 1))
  SOCKET="lexipond-e2e-$$-$SERVERS"
  [[ -n "$WORK" ]] && rm -rf "$WORK"
  WORK=""
  GAME=""
}
trap cleanup EXIT

command -v tmux >/dev/null || fail "tmux is needed for the end-to-end tests"

# new_work: a fresh working directory for the game ($WORK), which a flow
# may fill before start_game.
new_work() {
  [[ -n "$WORK" ]] || WORK=$(mktemp -d "${TMPDIR:-/tmp}/lexipond-e2e.XXXXXX")
}

# start_game BINARY [COLUMNS ROWS]: runs the game in $WORK in a detached
# tmux window of the given size (80 x 25), as a foreground job of a shell
# with job control. The wrapper keeps the terminal settings from before and
# after the game (stty.before, stty.after), the game's process id
# (game.pid), its standard error (stderr.txt) and, last, its exit status
# (status). When the game stops (SIGTSTP) the wrapper notes the terminal
# settings (stty.stopped) and continues it with fg once a file named
# "resume" appears. GAME_TERM and GAME_LANG override the game's TERM and LANG;
# GAME_ARGS holds the game's options; GAME_LIMITS are ulimit's options for the
# game's limits ("-f 0", say).
start_game() {
  local binary=$1 columns=${2:-80} rows=${3:-25}
  new_work
  cat > "$WORK/tmux.conf" <<'CONF'
set -g default-terminal "xterm-256color"
set -g status off
set -g monitor-bell on
set -g bell-action any
CONF
  cat > "$WORK/run.sh" <<RUN
#!/usr/bin/env bash
set -m
cd "$WORK"
unset LC_ALL LC_CTYPE
export TERM=xterm-256color LANG=C.UTF-8
stty -g > stty.before
TERM=${GAME_TERM:-xterm-256color} LANG=${GAME_LANG:-C.UTF-8} \
  bash -c 'echo \$\$ > game.pid; ${GAME_LIMITS:+ulimit $GAME_LIMITS; }exec "\$0" "\$@"' "$binary" ${GAME_ARGS:-} 2> stderr.txt
status=\$?
while [[ \$status == 148 ]]; do
  stty -g > stty.stopped
  until [[ -e resume ]]; do sleep 0.05; done
  rm -f resume stty.stopped
  fg > /dev/null
  status=\$?
done
echo \$status > status.tmp
stty -g > stty.after
mv status.tmp status
exec sleep 600  # the pane stays, to be looked at; the server goes at the end
RUN
  # A loaded machine may keep a new server from answering in time: it is
  # ended and started again, on a socket of its own, a few times.
  local try
  for try in 1 2 3 4; do
    tmux -L "$SOCKET" -f "$WORK/tmux.conf" new-session -d -x "$columns" -y "$rows" \
      -s "$SESSION" "bash $WORK/run.sh" 2> "$WORK/tmux.err" && break
    ((try < 4)) || fail "tmux would not start: $(cat "$WORK/tmux.err")"
    tmux -L "$SOCKET" kill-server 2>/dev/null || true
    rm -f "$WORK/game.pid"
    SERVERS=$((SERVERS + 1))
    SOCKET="lexipond-e2e-$$-$SERVERS"
    sleep 0.5
  done
  local size
  size=$(tmux -L "$SOCKET" display -p -t "$SESSION" '#{pane_width}x#{pane_height}')
  [[ "$size" == "${columns}x${rows}" ]] || fail "the window is $size, not ${columns}x${rows}"
  wait_for_file game.pid 5
  GAME=$(cat "$WORK/game.pid")
}

keys() { tmux -L "$SOCKET" send-keys -t "$SESSION" "$@"; }

# The screen as text, one line per row, trailing spaces kept where written.
screen_text() { tmux -L "$SOCKET" capture-pane -p -N -t "$SESSION"; }

pane_flag() { tmux -L "$SOCKET" display -p -t "$SESSION" "#{$1}"; }

# The waits' clock is bash's own, ${EPOCHREALTIME/./} (microseconds, no
# process to start): a wait's limit is seconds of it, however slowly a
# loaded machine runs the checks.

# The screen with its colours, for telling whether it has settled.
screen_styled() { tmux -L "$SOCKET" capture-pane -p -e -N -t "$SESSION"; }

# settled: the game has finished drawing: it sleeps (or has ended), and the
# screen with its colours is the same twice, a moment apart. A screen is
# drawn in one write, but a screen the program builds while it works (a
# printout, a search) goes to the terminal at frame rate, a part at a
# time; what a flow reads after a wait is the whole of it.
settled() {
  [[ -n "$GAME" && -e "/proc/$GAME" ]] && ! game_waits && return 1
  local first
  first=$(screen_styled)
  sleep 0.03
  [[ "$(screen_styled)" == "$first" ]]
}

# wait_settled SECONDS WHAT: until the screen has settled (see settled).
wait_settled() {
  local end=$((${EPOCHREALTIME/./} + $1 * 1000000))
  until settled; do
    ((${EPOCHREALTIME/./} < end)) || fail "$2"
    sleep 0.02
  done
}

# wait_for_text TEXT [SECONDS]: until TEXT is somewhere on the screen and
# the screen has settled.
wait_for_text() {
  local text=$1 limit=${2:-10}
  local end=$((${EPOCHREALTIME/./} + limit * 1000000))
  until screen_text | grep -qF -- "$text"; do
    ((${EPOCHREALTIME/./} < end)) || fail "'$text' did not appear within $limit s"
    sleep 0.05
  done
  wait_settled "$limit" "the screen with '$text' did not settle within $limit s"
}

# The top of the report at "Press any key for SUMMARY": the screen as drawn
# when the program's list fits on it; a longer list has scrolled its first
# rows away, and the review opened at its top shows them again.
report_top() {
  screen_text | sed -n 2p | grep -q "I found" && return
  keys Home
  wait_for_text "lines 1-" 10
}

# wait_for_file NAME [SECONDS]: until NAME exists in the working directory.
wait_for_file() {
  local name=$1
  wait_until "${2:-10}" "$name did not appear" '[[ -e "$WORK/$name" ]]'
}

# wait_until SECONDS WHAT CONDITION: until the shell test CONDITION (a
# string, evaluated in the caller's variables) holds; else the flow fails
# with "WHAT within SECONDS s". The flows wait on what they expect to see,
# never for a fixed time.
wait_until() {
  local limit=$1 what=$2 condition=$3
  local end=$((${EPOCHREALTIME/./} + limit * 1000000))
  until eval "$condition"; do
    ((${EPOCHREALTIME/./} < end)) || fail "$what within $limit s"
    sleep 0.05
  done
}

# bytes_read: how many bytes the game (or probe) has read so far, from
# /proc; at a waiting screen it reads only from the terminal.
bytes_read() { awk '$1 == "rchar:" { print $2 }' "/proc/$GAME/io"; }

# game_waits: the game (or probe) sleeps, waiting for a key or the clock's
# next second (its state in /proc is S, not R).
game_waits() {
  local key value
  while read -r key value _; do
    [[ $key == State: ]] && { [[ $value == S ]]; return; }
  done 2>/dev/null < "/proc/$GAME/status"
  return 1
}

# wait_for_keys_read BEFORE COUNT: until the game has read COUNT bytes of
# input more than BEFORE (a bytes_read from before the keys were sent) and
# waits again, that is, has taken the keys, whatever it made of them.
wait_for_keys_read() {
  local before=$1 count=$2
  wait_until 5 "the game did not read the $count bytes sent" '(($(bytes_read) >= before + count))'
  wait_until 5 "the game did not go back to waiting" game_waits
}

# cpu_ticks: the processor time the game has used so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$GAME/stat"; }

# expect_idle: the waiting game uses next to no processor time over a second
# (a wait that returns at once would use all of it).
expect_idle() {
  local before after tick
  tick=$(getconf CLK_TCK)
  before=$(cpu_ticks)
  sleep 1
  after=$(cpu_ticks)
  (((after - before) * 10 < tick)) ||
    fail "the waiting game used $(((after - before) * 1000 / tick)) ms of processor time in a second"
}

# terminal_input_pending: how many bytes typed into the pane wait unread in
# its terminal (FIONREAD on the pane's tty, through perl).
terminal_input_pending() {
  local tty
  tty=$(tmux -L "$SOCKET" display -p -t "$SESSION" '#{pane_tty}')
  perl -e 'use Fcntl; sysopen(my $t, $ARGV[0], O_RDONLY | O_NOCTTY | O_NONBLOCK) or die "$ARGV[0]: $!\n";
    my $n = pack("i", 0); ioctl($t, 0x541B, $n) or die "FIONREAD: $!\n"; print unpack("i", $n), "\n"' "$tty"
}

# probed_key_count: how many keys the key probe has written to keys.txt.
probed_key_count() { if [[ -f "$WORK/keys.txt" ]]; then wc -l < "$WORK/keys.txt"; else echo 0; fi; }

# text_at ROW COLUMN TEXT: TEXT stands at that terminal row and column
# (counted from 1), preceded by a space or the left edge.
text_at() {
  local row=$1 column=$2 text=$3 line
  line=$(screen_text | sed -n "${row}p")
  local found=${line:column-1:${#text}}
  [[ "$found" == "$text" ]] ||
    fail "row $row, column $column: expected '$text', found '$found' in '$line'"
  if ((column > 1)); then
    [[ "${line:column-2:1}" == " " ]] ||
      fail "row $row: '$text' does not start at column $column: '$line'"
  fi
}

# wait_for_text_at ROW COLUMN TEXT [SECONDS]: until text_at would pass.
wait_for_text_at() {
  local row=$1 column=$2 text=$3 limit=${4:-10} line
  local end=$((${EPOCHREALTIME/./} + limit * 1000000))
  while true; do
    line=$(screen_text | sed -n "${row}p")
    [[ "${line:column-1:${#text}}" == "$text" ]] && break
    ((${EPOCHREALTIME/./} < end)) || fail "'$text' did not appear at row $row, column $column: '$line'"
    sleep 0.05
  done
  wait_settled "$limit" "the screen with '$text' did not settle within $limit s"
  text_at "$row" "$column" "$text"
}

# first_column ROW: the column of the first character that is not a space
# (0 for an empty row).
first_column() {
  local line
  line=$(screen_text | sed -n "$1p")
  local trimmed=${line#"${line%%[! ]*}"}
  if [[ -z "$trimmed" ]]; then echo 0; else echo $((${#line} - ${#trimmed} + 1)); fi
}

# last_column ROW: the column of the last character that is not a space.
last_column() {
  local line
  line=$(screen_text | sed -n "$1p")
  local trimmed=${line%"${line##*[! ]}"}
  echo "${#trimmed}"
}

# The terminal colour (0-15, as SGR counts them: 1 red, 4 blue) of a PC
# text colour (1 blue, 4 red).
pc_colour() {
  local -a ansi=(0 4 2 6 1 5 3 7)
  echo $((ansi[$1 & 7] + ($1 & 8)))
}

# style_at ROW COLUMN: "foreground background blink bold" of that cell,
# from the SGR sequences of capture-pane -e (-1 for the terminal's default).
style_at() {
  local fg bg blink bold
  read -r fg bg blink bold _ <<< "$(cell_state "$1" "$2")"
  echo "$fg $bg $blink $bold"
}

# look_at ROW COLUMN: "bold underline reverse blink" of that cell, each 0 or
# 1, for terminals without colours.
look_at() {
  local blink bold underline reverse
  read -r _ _ blink bold underline reverse <<< "$(cell_state "$1" "$2")"
  echo "$bold $underline $reverse $blink"
}

# cell_state ROW COLUMN: "foreground background blink bold underline
# reverse" of that cell.
cell_state() {
  local row=$1 column=$2 fg=-1 bg=-1 blink=0 bold=0 underline=0 reverse=0 r=0 line
  while IFS= read -r line; do
    r=$((r + 1))
    local c=0 i=0 n=${#line}
    while ((i < n)); do
      if [[ "${line:i:2}" == $'\e[' ]]; then
        local j=$((i + 2)) params=""
        while ((j < n)) && [[ "${line:j:1}" != [A-Za-z] ]]; do
          params+=${line:j:1}
          j=$((j + 1))
        done
        if [[ "${line:j:1}" == m ]]; then
          local -a codes
          IFS=';' read -ra codes <<< "${params:-0}"
          local k=0
          while ((k < ${#codes[@]})); do
            local code=${codes[k]:-0}
            case $code in
              0) fg=-1; bg=-1; blink=0; bold=0; underline=0; reverse=0 ;;
              1) bold=1 ;;
              22) bold=0 ;;
              4) underline=1 ;;
              24) underline=0 ;;
              7) reverse=1 ;;
              27) reverse=0 ;;
              5) blink=1 ;;
              25) blink=0 ;;
              3[0-7]) fg=$((code - 30)) ;;
              9[0-7]) fg=$((code - 90 + 8)) ;;
              39) fg=-1 ;;
              4[0-7]) bg=$((code - 40)) ;;
              10[0-7]) bg=$((code - 100 + 8)) ;;
              49) bg=-1 ;;
              38 | 48)
                if [[ "${codes[k+1]:-}" == 5 ]]; then
                  [[ $code == 38 ]] && fg=${codes[k+2]} || bg=${codes[k+2]}
                  k=$((k + 2))
                fi
                ;;
            esac
            k=$((k + 1))
          done
        fi
        i=$((j + 1))
        continue
      fi
      c=$((c + 1))
      if ((r == row && c == column)); then
        echo "$fg $bg $blink $bold $underline $reverse"
        return
      fi
      i=$((i + 1))
    done
    ((r == row)) && fail "row $row has no cell at column $column in the capture"
  done < <(tmux -L "$SOCKET" capture-pane -p -e -N -t "$SESSION")
  fail "no row $row in the capture"
}

# colour_at ROW COLUMN FOREGROUND BACKGROUND: the cell shows those PC
# colours; a foreground of "-" is not looked at (a blank cell of the
# border, which the terminal may hold as cleared).
colour_at() {
  local row=$1 column=$2 expected actual fg bg blink bold
  read -r fg bg blink bold <<< "$(style_at "$row" "$column")"
  if [[ "$3" == - ]]; then
    expected=$(pc_colour "$4")
    actual=$bg
  else
    expected="$(pc_colour "$3") $(pc_colour "$4")"
    actual="$fg $bg"
  fi
  [[ "$actual" == "$expected" ]] ||
    fail "row $row, column $column: colours '$actual' (SGR numbers), expected '$expected'"
}

# style_is ROW COLUMN "FG BG BLINK BOLD": the cell's style in SGR numbers,
# for terminals that show bright colours as bold.
style_is() {
  local actual
  actual=$(style_at "$1" "$2")
  [[ "$actual" == "$3" ]] || fail "row $1, column $2: style '$actual', expected '$3'"
}

# wait_for_end [SECONDS]: until the game has ended; prints its status.
wait_for_end() {
  wait_for_file status "${1:-10}"
  cat "$WORK/status"
}

# The terminal's modes are as the game found them: the same tty modes, the
# normal screen again, the cursor shown.
expect_terminal_modes_restored() {
  cmp -s "$WORK/stty.before" "$WORK/stty.after" ||
    fail "tty modes changed: $(cat "$WORK/stty.before") -> $(cat "$WORK/stty.after")"
  [[ "$(pane_flag alternate_on)" == 0 ]] || fail "the alternate screen is still on"
  [[ "$(pane_flag cursor_flag)" == 1 ]] || fail "the cursor is still hidden"
}

# The terminal is as the game found it: its modes, and the normal screen
# without the game's text. After a normal end (status 0) the closing
# notice's text stays there, and only that.
expect_terminal_restored() {
  expect_terminal_modes_restored
  if [[ "$(cat "$WORK/status" 2>/dev/null)" == 0 ]]; then
    ! screen_text | grep "Lexipond" | grep -qv -e "Thank you for playing Lexipond" -e "The Lexipond project" \
      -e "Lexipond is free" ||
      fail "the game's screen is still showing"
  else
    ! screen_text | grep -q "Lexipond" || fail "the game's screen is still showing"
  fi
}

expect_status() {
  local status
  status=$(wait_for_end "${2:-10}")
  [[ "$status" == "$1" ]] || fail "exit status $status, expected $1"
}

# expect_probed_keys EXPECTED...: ends the key probe (the game started
# with $LEXIPOND_KEY_PROBE) with Ctrl-D; the keys it read are EXPECTED, in
# order, in the probe's form ("27" for Esc, "0 72" for Up), and the
# terminal is as the probe found it.
expect_probed_keys() {
  local -a expected=("$@") got
  keys C-d
  expect_status 0 5
  mapfile -t got < "$WORK/keys.txt"
  local i
  for i in "${!expected[@]}"; do
    [[ "${got[i]:-none}" == "${expected[i]}" ]] ||
      fail "key $((i + 1)) came as '${got[i]:-none}', expected '${expected[i]}' (all: ${got[*]})"
  done
  ((${#got[@]} == ${#expected[@]})) || fail "${#got[@]} keys came for ${#expected[@]}: ${got[*]}"
  expect_terminal_restored
}

# The number of line ends in the spool file.
spool_lines() {
  if [[ -f "$WORK/LPT1.PRN" ]]; then tr -cd '\n' < "$WORK/LPT1.PRN" | wc -c; else echo 0; fi
}

# A monotonic clock in seconds, with fraction.
now() { awk '{print $1}' /proc/uptime; }

# enter_play NAME: menu key 1, then the name dialog: "no" to the question
# when the names file holds names, NAME typed at the prompt; returns at the
# word-length prompt.
enter_play() {
  local name=$1 screen
  local end=$((${EPOCHREALTIME/./} + 10 * 1000000))
  keys 1
  while true; do
    screen=$(screen_text)
    if grep -qF "Is your NAME on file? (Y/N)" <<< "$screen"; then
      keys n
      wait_for_text "Type your name:"
      break
    fi
    grep -qF "Type your name:" <<< "$screen" && break
    ((${EPOCHREALTIME/./} < end)) || fail "the name dialog did not appear"
    sleep 0.05
  done
  keys -l "$name"
  keys Enter
  wait_for_text "What word length do you want" 10
}

# open_manual: menu key 2, past both introductory screens, to the first page
# of the manual.
open_manual() {
  keys 2
  wait_for_text "This is the LEXIPOND"
  keys x
  wait_for_text "Options available are:"
  keys y
  wait_for_text "Active:"
  text_at 1 1 "LEXIPOND, THE WORD GAME"
}
