# The installation: cmake --install into a temporary prefix puts the game,
# its data and the man page in their places; man -l shows the page; the
# installed game, started from a folder of its own, finds its manual.
flow_docs_install() {
  local build prefix
  build=$(dirname "$BINARY")
  new_work
  prefix="$WORK/prefix"
  cmake --install "$build" --prefix "$prefix" > "$WORK/install.txt" 2>&1 || fail "cmake --install: $(cat "$WORK/install.txt")"
  local file
  for file in bin/lexipond share/lexipond/Lexipond.URN share/man/man6/lexipond.6 \
    "share/lexipond/&4" "share/lexipond/&7" "share/lexipond/&11"; do
    [[ -f "$prefix/$file" ]] || fail "$file was not installed: $(cat "$WORK/install.txt")"
  done
  [[ -x "$prefix/bin/lexipond" ]] || fail "the installed game cannot be run"
  command -v man > /dev/null || fail "man (package man-db) is needed"
  MANWIDTH=80 man -l "$prefix/share/man/man6/lexipond.6" > "$WORK/man.txt" 2> "$WORK/man.err" ||
    fail "man -l: $(cat "$WORK/man.err")"
  grep -q "^FILES" "$WORK/man.txt" || fail "the man page has no FILES section"
  grep -q "lp LPT1.PRN" "$WORK/man.txt" || fail "the man page does not say how to print LPT1.PRN"
  grep -q "Names" "$WORK/man.txt" || fail "the man page does not name the names file"
  # The game runs in $WORK: no data there, and far from the build tree.
  start_game "$prefix/bin/lexipond"
  wait_for_text "ESC - End Program"
  open_manual
  kill -TERM "$GAME"
  expect_status 143 5
}
