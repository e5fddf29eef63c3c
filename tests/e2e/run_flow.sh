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

# Each file flows/NAME.sh defines the flow flow_NAME.
for flowFile in "$here"/flows/*.sh; do
  [[ -e "$flowFile" ]] && source "$flowFile"
done

declare -F "flow_$FLOW" >/dev/null || fail "no flow '$FLOW'"
"flow_$FLOW"
echo "PASS: $FLOW"

