#!/usr/bin/env bash
# Terminal end-to-end flows of Lexipond: run_flow.sh LEXIPOND FLOW
#
# Each flow starts the real binary in an 80 x 25 tmux window (TERM
# xterm-256color, LANG C.UTF-8), drives it with keys and signals, reads the
# screen, and ends by itself within its own time limit.

here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

[[ $# -eq 2 ]] || { echo "usage: $0 LEXIPOND FLOW" >&2; exit 2; }
BINARY=$1
FLOW=$2
[[ -x "$BINARY" ]] || fail "no program at $BINARY"

# The title screen and menu of a fresh start, 40 columns wide in terminal
# columns 21-60; the printer switch both ways; Esc to the closing notice,
# which stays 14 to 15 seconds whatever is pressed; then the end. This is
# the one flow that waits the notice out (its length is checked on the
# headless clock): it also shows what only the normal end shows, a window
# of 80 x 24 that grew to 80 x 25 on the game's request asked back to its
# size, and nothing typed during the notice left for the shell.
flow_title_menu_and_end() {
  start_game "$BINARY" 80 24
  wait_for_text "please enlarge this one (now 80 x 24)."
  tmux -L "$SOCKET" pipe-pane -O -t "$SESSION" "cat >> '$WORK/output.bytes'"
  tmux -L "$SOCKET" resize-window -t "$SESSION" -x 80 -y 25  # as a terminal honouring the request
  wait_for_text "ESC - End Program"
  text_at 2 31 "Welcome to Lexipond°"
  text_at 4 32 "≈ the Word Game ≈"
  [[ $(first_column 8) == 24 && $(last_column 8) == 56 ]] ||
    fail "the attribution line is not at columns 24-56: $(screen_text | sed -n 8p)"
  text_at 12 27 "Enter one of the following:"
  text_at 15 32 "1 - Play Lexipond"
  text_at 17 32 "2 - Read Documentation"
  text_at 19 32 "3 - Turn Printer Off"
  text_at 22 30 "ESC - End Program"
  [[ $(first_column 25) == 25 ]] || fail "the notice on row 25 does not start at column 25"
  [[ $(last_column 25) -le 60 ]] || fail "the notice on row 25 runs past column 60"
  local row
  for row in 1 3 5 6 7 9 10 11 13 14 16 18 20 21 23 24; do
    [[ $(first_column $row) == 0 ]] || fail "row $row should be blank: $(screen_text | sed -n ${row}p)"
  done
  # Colours: magenta, green, black and blue on white; the border (white)
  # left of the 40 columns.
  colour_at 2 31 5 7
  colour_at 4 32 5 7
  colour_at 8 24 2 7
  colour_at 12 27 0 7
  colour_at 15 32 0 7
  colour_at 22 30 1 7
  colour_at 25 25 5 7
  colour_at 10 5 - 7
  colour_at 10 20 - 7
  [[ $(spool_lines) == 1 ]] || fail "the probe should have sent one line to LPT1.PRN"

  # Keys that are not menu keys change nothing: the 3 typed after them is
  # the first key the menu takes.
  local before
  before=$(screen_text | sed 19d)
  keys 4 x Enter Up F1 3
  wait_for_text "3 - Turn Printer On "
  [[ "$(screen_text | sed 19d)" == "$before" ]] || fail "a key that is not on the menu changed the screen"
  text_at 19 32 "3 - Turn Printer On"
  colour_at 2 31 9 7  # redrawn in light blue, without clearing
  keys 3
  wait_for_text "3 - Turn Printer Off"
  text_at 19 32 "3 - Turn Printer Off"
  [[ $(spool_lines) == 2 ]] || fail "switching the printer on should send one line to LPT1.PRN"

  local started ended
  started=$(now)
  keys Escape
  wait_for_text "Thank you" 5
  # 80 columns: the rows of the notice at their columns, bright white on red.
  local -A at=([2]=15 [4]=34 [5]=34 [6]=34 [9]=16 [15]=15 [17]=8 [19]=15)
  for row in "${!at[@]}"; do
    [[ $(first_column "$row") == "${at[$row]}" ]] ||
      fail "notice row $row starts at column $(first_column "$row"), not ${at[$row]}"
  done
  for row in 1 3 7 8 10 11 12 13 14 16 18 20 21 22 23 24 25; do
    [[ $(first_column $row) == 0 ]] || fail "notice row $row should be blank"
  done
  colour_at 2 15 15 4
  colour_at 9 16 15 4
  colour_at 9 1 - 4
  [[ "$(pane_flag cursor_flag)" == 0 ]] || fail "the cursor shows during the notice"
  keys x Enter Escape 1  # not taken: the notice keeps its time
  expect_status 0 20
  ended=$(now)
  awk -v s="$started" -v e="$ended" 'BEGIN { d = e - s; exit !(d >= 14.0 && d <= 15.6) }' ||
    fail "the closing notice lasted $(awk -v s="$started" -v e="$ended" 'BEGIN{print e - s}') s"
  expect_terminal_modes_restored
  [[ $(terminal_input_pending) == 0 ]] || fail "what was typed during the closing notice was left for the shell"
  [[ $(grep -o $'\e\[8;24;80t' "$WORK/output.bytes" | wc -l) == 1 ]] ||
    fail "the window was not asked back to 80 x 24 once at the end: $(od -c "$WORK/output.bytes" | tail -3)"
  # The notice stays: its text on the normal screen, at its rows and columns.
  text_at 2 15 "Thank you for playing Lexipond, the Word Game. It comes from"
  text_at 4 34 "The Lexipond project"
  text_at 5 34 "Manual: menu item 2, or  man lexipond"
  text_at 6 34 "Free software under the MIT licence"
  text_at 9 16 "Lexipond is free. If you enjoy it, share it with a friend!"
  text_at 17 8 "While the printer is on (menu item 3), they gather in LPT1.PRN in this"
  text_at 19 15 "folder, and  lp LPT1.PRN  prints it. Goodbye for now!"
  for row in 1 3 7 8 10 11 12 13 14 16 18; do
    [[ $(first_column $row) == 0 ]] || fail "row $row of the normal screen should be blank"
  done
  ! screen_text | grep -q "ESC - End Program" || fail "the menu shows on the normal screen"
  [[ ! -s "$WORK/stderr.txt" ]] || fail "the normal end wrote to standard error"
}

# A spool file that cannot be written is a printer that times out: the
# probe beeps and switches the echo off; switching it on again beeps and
# leaves it off. Ctrl-C then ends the game with the terminal restored.
flow_printer_unwritable() {
  new_work
  mkdir "$WORK/LPT1.PRN"
  start_game "$BINARY"
  wait_for_text "ESC - End Program"
  text_at 19 32 "3 - Turn Printer On "
  [[ "$(pane_flag window_bell_flag)" == 1 ]] || fail "no beep when the printer timed out"
  tmux -L "$SOCKET" kill-session -C -t "$SESSION"  # clears the bell flag
  [[ "$(pane_flag window_bell_flag)" == 0 ]] || fail "the bell flag did not clear"
  keys 3
  wait_for_text "Welcome" 5
  wait_until 5 "no beep when switching the printer on timed out" '[[ "$(pane_flag window_bell_flag)" == 1 ]]'
  colour_at 2 31 9 7  # the redraw came
  text_at 19 32 "3 - Turn Printer On "
  keys C-c
  expect_status 130 5
  expect_terminal_restored
}

# Every signal whose default action ends a process, sent at the menu, ends
# the game at once, with 128 + the signal's number and the terminal
# restored; Ctrl-C and Ctrl-\ from the keyboard as well. A fault signal sent
# by another process is an end like the rest.
flow_end_signals() {
  local signal number
  for signal in TERM HUP INT QUIT USR1 USR2 PIPE ALRM XCPU XFSZ VTALRM PROF IO PWR STKFLT \
    RTMIN RTMAX SEGV ABRT BUS FPE ILL TRAP SYS keys:C-c keys:C-\\; do
    start_game "$BINARY"
    wait_for_text "ESC - End Program"
    case $signal in
      keys:*)
        keys "${signal#keys:}"
        number=$([[ $signal == keys:C-c ]] && kill -l INT || kill -l QUIT)
        ;;
      *)
        number=$(kill -l "$signal")
        kill -"$signal" "$GAME"
        ;;
    esac
    expect_status $((128 + number)) 5
    expect_terminal_restored
    [[ ! -s "$WORK/stderr.txt" ]] || fail "SIG$signal wrote to standard error: $(cat "$WORK/stderr.txt")"
    cleanup
  done
}

# Suspended with SIGTSTP, the game gives the terminal back; continued, it
# takes it again and redraws everything.
flow_suspend_resume() {
  start_game "$BINARY"
  wait_for_text "ESC - End Program"
  keys 3
  wait_for_text "3 - Turn Printer On "
  keys C-z
  wait_for_file stty.stopped 5
  cmp -s "$WORK/stty.before" "$WORK/stty.stopped" || fail "the stopped game left the tty modes changed"
  [[ "$(pane_flag alternate_on)" == 0 ]] || fail "the stopped game kept the alternate screen"
  [[ "$(pane_flag cursor_flag)" == 1 ]] || fail "the stopped game left the cursor hidden"
  ! screen_text | grep -q "Lexipond" || fail "the game's screen shows while it is stopped"
  touch "$WORK/resume"
  wait_for_text "ESC - End Program" 5
  text_at 2 31 "Welcome to Lexipond°"
  text_at 8 24 "By"
  text_at 19 32 "3 - Turn Printer On "
  text_at 22 30 "ESC - End Program"
  [[ "$(pane_flag alternate_on)" == 1 ]] || fail "the continued game is not on its own screen"
  keys 3  # and it still answers
  wait_for_text "3 - Turn Printer Off"
  kill -TERM "$GAME"
  expect_status 143 5
  expect_terminal_restored
}

# A larger terminal centres the 80 x 25 area in the border colour; a
# smaller one asks to be enlarged until it is large enough again.
flow_resize() {
  start_game "$BINARY" 100 30
  wait_for_text "ESC - End Program"
  # The area starts at terminal row 3, column 11; the 40 columns at 31.
  text_at 4 41 "Welcome to Lexipond°"
  text_at 17 42 "1 - Play Lexipond"
  colour_at 4 1 - 7
  colour_at 17 30 - 7
  tmux -L "$SOCKET" resize-window -t "$SESSION" -x 60 -y 20
  wait_for_text "please enlarge"
  # The request wraps at spaces to the terminal's width.
  text_at 1 1 "Lexipond needs a terminal of 80 x 25: please enlarge this"
  text_at 2 1 "one (now 60 x 20)"
  ! screen_text | grep -q "Play Lexipond" || fail "the menu shows in a terminal too small for it"
  tmux -L "$SOCKET" resize-window -t "$SESSION" -x 30 -y 20
  wait_for_text "(now 30 x 20)"
  text_at 1 1 "Lexipond needs a terminal of"
  text_at 2 1 "80 x 25: please enlarge this"
  text_at 3 1 "one (now 30 x 20)"
  # Keys typed while the screen cannot be seen are dropped: neither the
  # printer switch nor the end happens. Once the game has read them, the
  # terminal grows again, and the next 3 is the first key the menu takes.
  local before
  before=$(bytes_read)
  keys 3 Escape
  wait_for_keys_read "$before" 2
  tmux -L "$SOCKET" resize-window -t "$SESSION" -x 80 -y 25
  wait_for_text_at 2 31 "Welcome to Lexipond°"
  ! screen_text | grep -q "enlarge" || fail "the request stayed after enlarging"
  text_at 19 32 "3 - Turn Printer Off"
  keys 3
  wait_for_text "3 - Turn Printer On "
  ! screen_text | grep -q "Thank you" || fail "a key typed in the small terminal was acted on"
  tmux -L "$SOCKET" resize-window -t "$SESSION" -x 90 -y 27
  wait_for_text_at 3 36 "Welcome to Lexipond°"
  keys Escape
  wait_for_text "Thank you" 5
  # The 80-column notice centred, the light magenta border around it.
  [[ $(first_column 3) == 20 ]] || fail "the notice is not centred: $(screen_text | sed -n 3p)"
  colour_at 3 1 - 13
  colour_at 10 3 - 13
  colour_at 10 6 - 4
  colour_at 3 20 15 4
  kill -TERM "$GAME"
  expect_status 143 5
  expect_terminal_restored
}

# A terminal of eight colours in a locale without UTF-8: the glyphs turn
# into ASCII stand-ins, the bright colours into bold ones.
flow_plain_terminal() {
  GAME_TERM=xterm GAME_LANG=C start_game "$BINARY"
  wait_for_text "ESC - End Program"
  text_at 2 31 "Welcome to Lexipondo"
  text_at 4 32 "~ the Word Game ~"
  style_is 2 31 "5 7 0 0"
  keys 3
  wait_for_text "3 - Turn Printer On "
  style_is 2 31 "4 7 0 1"  # light blue: blue and bold
  keys Escape
  wait_for_text "Thank you" 5
  style_is 2 15 "7 1 0 1"  # bright white on red
  kill -TERM "$GAME"
  expect_status 143 5
  expect_terminal_restored
}

# Keys as the terminal sends them reach the program in their PC forms:
# function, cursor and Ctrl-paging keys as 0 and the scan code, Alt-letters
# from Esc and the letter, UTF-8 letters as their code page 437 bytes, Esc
# alone as 27. Read by the key probe, which runs the terminal code alone.
flow_keys() {
  local probe=${LEXIPOND_KEY_PROBE:-}
  [[ -x "$probe" ]] || fail "LEXIPOND_KEY_PROBE does not name the key probe"
  start_game "$probe"
  wait_for_file keys.txt 5  # the probe has the terminal
  local -a sent=(F1 F10 Home Up PPage Left Right End Down NPage IC DC C-NPage C-PPage
    M-p M-q M-a M-l M-z M-m Escape Enter BSpace Tab a Z é ü °)
  local -a expected=("0 59" "0 68" "0 71" "0 72" "0 73" "0 75" "0 77" "0 79" "0 80" "0 81"
    "0 82" "0 83" "0 118" "0 132" "0 25" "0 16" "0 30" "0 38" "0 44" "0 50" "27" "13" "8"
    "9" "97" "90" "130" "129" "248")
  # Each key once the one before has come out of the probe: an Esc and the
  # next key must not run together into an Alt key.
  local key count=0
  for key in "${sent[@]}"; do
    keys "$key"
    count=$((count + 1))
    wait_until 5 "key $count ($key) did not come out of the probe" '(($(probed_key_count) >= count))'
  done
  expect_probed_keys "${expected[@]}"
}

# The game cannot start without a terminal it can drive: one curses does not
# know, one that cannot place the cursor (dumb, or a description without
# cursor addressing). It says so on standard error, naming the terminal, and
# ends with status 1, leaving the terminal as it was.
flow_unusable_terminal() {
  local term
  local -a terms=(lexipond-no-such-terminal dumb)
  command -v tic > /dev/null && terms+=(lexipond-no-cup)  # tic makes its description
  for term in "${terms[@]}"; do
    new_work
    if [[ $term == lexipond-no-cup ]]; then
      # A terminal that clears and knows its size, but cannot address the cursor.
      mkdir -p "$WORK/terminfo"
      printf 'lexipond-no-cup|a terminal without cursor addressing,\n\tam, cols#80, lines#25, bel=^G, clear=\\E[H\\E[J, cr=\\r,\n' \
        > "$WORK/terminfo.src"
      tic -o "$WORK/terminfo" "$WORK/terminfo.src" || fail "tic would not compile the test terminal"
      export TERMINFO="$WORK/terminfo"
    fi
    GAME_TERM=$term start_game "$BINARY"
    expect_status 1 5
    [[ "$(cat "$WORK/stderr.txt")" == "lexipond: cannot drive the terminal (TERM=$term)" ]] ||
      fail "TERM=$term: the message is '$(cat "$WORK/stderr.txt")'"
    expect_terminal_restored
    unset TERMINFO
    cleanup
  done
}

# A failure that nothing takes ends the program: the terminal is restored,
# the failure's message is on standard error and the status is 1.
flow_declined_failure() {
  local probe=${LEXIPOND_FAILURE_PROBE:-}
  [[ -x "$probe" ]] || fail "LEXIPOND_FAILURE_PROBE does not name the failure probe"
  start_game "$probe"
  wait_for_text "ESC - End Program"
  text_at 15 32 "1 - Play Lexipond"
  keys x
  expect_status 1 5
  [[ "$(cat "$WORK/stderr.txt")" == "Illegal function call" ]] ||
    fail "standard error holds '$(cat "$WORK/stderr.txt")', not the failure's message"
  expect_terminal_restored
}

# Each file flows/NAME.sh defines the flow flow_NAME.
for flowFile in "$here"/flows/*.sh; do
  [[ -e "$flowFile" ]] && source "$flowFile"
done

declare -F "flow_$FLOW" >/dev/null || fail "no flow '$FLOW'"
"flow_$FLOW"
echo "PASS: $FLOW"
