# The installation: cmake --install --strip with DESTDIR and a prefix of
# its own stages the game, its data, the man page and the doc folder in
# their places, the programs stripped; man -l shows the page; the staged
# game, started from a folder of its own, finds its manual (its data lie
# where the installation put them, seen from the game's own folder). The
# places are those of the build's layout: bin/ and share/lexipond/, or, in a
# build made as the Debian package has it (-DLEXIPOND_DEBIAN=ON), games/ and
# share/games/lexipond/ with the man page compressed and Debian's copyright
# file in the doc folder.
flow_docs_install() {
  local build stage prefix game data man
  build=$(dirname "$BINARY")
  new_work
  stage="$WORK/stage"
  prefix="$stage/opt/lexipond"
  local -a docs=(LICENSE SCOWL-COPYRIGHT README)
  if grep -qx 'LEXIPOND_DEBIAN:BOOL=ON' "$build/CMakeCache.txt"; then
    game=games/lexipond data=share/games/lexipond man=share/man/man6/lexipond.6.gz
    docs+=(copyright changelog.gz)
  else
    game=bin/lexipond data=share/lexipond man=share/man/man6/lexipond.6
  fi
  DESTDIR="$stage" cmake --install "$build" --prefix /opt/lexipond --strip > "$WORK/install.txt" 2>&1 ||
    fail "cmake --install: $(cat "$WORK/install.txt")"
  local file
  for file in "$game" "$data/Lexipond.URN" "$man" "$data/&4" "$data/&7" "$data/&11" "${docs[@]/#/share/doc/lexipond/}"; do
    [[ -f "$prefix/$file" ]] || fail "$file was not installed: $(cat "$WORK/install.txt")"
  done
  for file in bin games share/lexipond share/games; do
    [[ $game/ == $file/* || $data/ == $file/* || ! -e "$prefix/$file" ]] || fail "$file/ is not a place of this layout"
  done
  [[ -x "$prefix/$game" ]] || fail "the installed game cannot be run"
  # Every notice of a word-list source is installed with the licence.
  local notice
  for notice in "$here"/../../data/*-COPYRIGHT; do
    cmp -s "$notice" "$prefix/share/doc/lexipond/$(basename "$notice")" || fail "$(basename "$notice") is not installed"
  done
  command -v readelf > /dev/null || fail "readelf (package binutils) is needed"
  readelf -S "$prefix/$game" | grep -qE '\.symtab|\.debug_info' && fail "the installed game is not stripped"
  [[ $(stat -c %s "$prefix/$game") -lt $(stat -c %s "$BINARY") ]] || fail "--strip did not make the game smaller"
  "$prefix/$game" --version | grep -q "^lexipond (Lexipond) " || fail "the installed game's --version"
  command -v man > /dev/null || fail "man (package man-db) is needed"
  MANWIDTH=80 man -l "$prefix/$man" > "$WORK/man.txt" 2> "$WORK/man.err" ||
    fail "man -l: $(cat "$WORK/man.err")"
  grep -q "^FILES" "$WORK/man.txt" || fail "the man page has no FILES section"
  grep -q "lp LPT1.PRN" "$WORK/man.txt" || fail "the man page does not say how to print LPT1.PRN"
  grep -q "Names" "$WORK/man.txt" || fail "the man page does not name the names file"
  # The game runs in $WORK: no data there, and far from the build tree.
  start_game "$prefix/$game"
  wait_for_text "ESC - End Program"
  open_manual
  kill -TERM "$GAME"
  expect_status 143 5
}
