# The installation: cmake --install --strip with DESTDIR and a prefix of
# its own stages the game, its data, the man page and the doc folder in
# their places, the programs stripped; man -l shows the page; the staged
# game, started from a folder of its own, finds its manual (its data lie
# where the installation put them, seen from the game's own folder).
flow_docs_install() {
  local build stage prefix
  build=$(dirname "$BINARY")
  new_work
  stage="$WORK/stage"
  prefix="$stage/opt/lexipond"
  DESTDIR="$stage" cmake --install "$build" --prefix /opt/lexipond --strip > "$WORK/install.txt" 2>&1 ||
    fail "cmake --install: $(cat "$WORK/install.txt")"
  local file
  for file in bin/lexipond share/lexipond/Lexipond.URN share/man/man6/lexipond.6 \
    "share/lexipond/&4" "share/lexipond/&7" "share/lexipond/&11" \
    share/doc/lexipond/LICENSE share/doc/lexipond/SCOWL-COPYRIGHT share/doc/lexipond/README; do
    [[ -f "$prefix/$file" ]] || fail "$file was not installed: $(cat "$WORK/install.txt")"
  done
  [[ -x "$prefix/bin/lexipond" ]] || fail "the installed game cannot be run"
  # Every notice of a word-list source is installed with the licence.
  local notice
  for notice in "$here"/../../data/*-COPYRIGHT; do
    cmp -s "$notice" "$prefix/share/doc/lexipond/$(basename "$notice")" || fail "$(basename "$notice") is not installed"
  done
  command -v readelf > /dev/null || fail "readelf (package binutils) is needed"
  readelf -S "$prefix/bin/lexipond" | grep -qE '\.symtab|\.debug_info' && fail "the installed game is not stripped"
  [[ $(stat -c %s "$prefix/bin/lexipond") -lt $(stat -c %s "$BINARY") ]] || fail "--strip did not make the game smaller"
  "$prefix/bin/lexipond" --version | grep -q "^lexipond (Lexipond) " || fail "the installed game's --version"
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
