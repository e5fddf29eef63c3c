#!/usr/bin/env bash
# The Debian package, as a packager checks it and a player meets it:
#   debian_package.sh SOURCE_DIR BUILD_DIR
# builds it (tools/make_debian_package.sh) in BUILD_DIR, or only packs
# BUILD_DIR when it is a build made as the package has it (configured with
# -DLEXIPOND_DEBIAN=ON and built, as the test build of `make test` is: the
# package then holds the game the other tests ran); lists its contents
# (the game in /usr/games, its data in /usr/share/games/lexipond, the man
# page in section 6, the doc folder with Debian's copyright file); checks
# the dependencies dpkg-shlibdeps computed; lints it (no error, no warning);
# unpacks it with dpkg-deb -x (no root, nothing installed) and runs the
# unpacked game: its --version, then in tmux its manual and a game's start,
# which need its data files, found in the unpacked tree.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib.sh"
[[ $# -eq 2 ]] || { echo "usage: $0 SOURCE_DIR BUILD_DIR" >&2; exit 2; }
source_dir=$1 build_dir=$2
for tool in dpkg-deb dpkg-shlibdeps lintian readelf man; do
  command -v $tool > /dev/null || fail "$tool is needed (packages dpkg-dev, lintian, binutils, man-db)"
done
new_work

if grep -qx 'LEXIPOND_DEBIAN:BOOL=ON' "$build_dir/CMakeCache.txt" 2> /dev/null; then
  make=(--pack "$build_dir")
else
  make=("$source_dir" "$build_dir" 4)
fi
bash "$source_dir/tools/make_debian_package.sh" "${make[@]}" > "$WORK/build.txt" 2>&1 ||
  fail "the package was not built: $(tail -20 "$WORK/build.txt")"
deb=$(tail -1 "$WORK/build.txt")
[[ -f "$deb" && "$(basename "$deb")" == lexipond_*_*.deb ]] || fail "no .deb: $(tail -5 "$WORK/build.txt")"

# Reproducible: packed again a second later, the same bytes; every file
# dated by the last commit.
cp "$deb" "$WORK/first.deb"
sleep 1
bash "$source_dir/tools/make_debian_package.sh" "${make[@]}" > "$WORK/build2.txt" 2>&1 ||
  fail "the package was not built again: $(tail -20 "$WORK/build2.txt")"
cmp -s "$WORK/first.deb" "$deb" || fail "two runs gave different packages"
if commit=$(git -C "$source_dir" log -1 --format=%ct 2> /dev/null); then
  stamp=$(TZ=UTC date -d "@$commit" '+%Y-%m-%d %H:%M:%S')
  dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time | grep -vF " $stamp ./" &&
    fail "files not dated by the last commit ($stamp)"
fi

echo "--- contents of $(basename "$deb") ---"
dpkg-deb -c "$deb" | tee "$WORK/contents.txt"
for path in usr/games/lexipond usr/share/man/man6/lexipond.6.gz \
  usr/share/games/lexipond/Lexipond.URN "usr/share/games/lexipond/&4" "usr/share/games/lexipond/&11" \
  usr/share/doc/lexipond/copyright usr/share/doc/lexipond/changelog.gz usr/share/doc/lexipond/LICENSE \
  usr/share/doc/lexipond/SCOWL-COPYRIGHT usr/share/doc/lexipond/README; do
  grep -qE " \./$path\$" "$WORK/contents.txt" || fail "the package lacks /$path"
done
grep -E ' \./usr/(bin|local|share/lexipond)/' "$WORK/contents.txt" && fail "the package has files outside Debian's places"
grep -vE '^-rw-r--r-- root/root|^-rwxr-xr-x root/root .*/usr/games/lexipond$|^drwxr-xr-x root/root' \
  "$WORK/contents.txt" && fail "files not owned by root or with odd permissions"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[[ $depends == *libncursesw6* && $depends == *libc6* ]] || fail "the dependencies were not computed: $depends"
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "the section is not games"

echo "--- lintian ---"
lintian --info "$deb" > "$WORK/lintian.txt" 2>&1
cat "$WORK/lintian.txt"
grep -E '^[EW]: ' "$WORK/lintian.txt" && fail "lintian reports errors or warnings"

root="$WORK/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
game="$root/usr/games/lexipond"
"$game" --version > "$WORK/version.txt" || fail "the unpacked game's --version failed"
grep -q "^lexipond (Lexipond) $(dpkg-deb -f "$deb" Version)\$" "$WORK/version.txt" ||
  fail "--version is not the package's: $(head -1 "$WORK/version.txt")"
readelf -S "$game" | grep -qE '\.symtab|\.debug_info' && fail "the packaged game is not stripped"
head -1 "$root/usr/share/doc/lexipond/copyright" |
  grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "the copyright file is not in Debian's machine-readable form"
# Parsed strictly as Debian's tools parse it (python3-debian): each file's
# holders and licence, and the Expat text in a paragraph of its own.
python=/usr/bin/python3
[[ -x $python ]] || python=python3
"$python" - "$root/usr/share/doc/lexipond/copyright" > "$WORK/copyright.txt" 2>&1 <<'PARSE' ||
import sys
from debian.copyright import Copyright
with open(sys.argv[1], encoding="utf-8") as f:
    parsed = Copyright(f, strict=True)
for paragraph in parsed.all_files_paragraphs():
    holders = " | ".join(line.strip() for line in paragraph.copyright.splitlines())
    print(" ".join(paragraph.files) + ": " + holders + ": " + paragraph.license.synopsis)
for paragraph in parsed.all_license_paragraphs():
    print("licence " + paragraph.license.synopsis + ": " + str(len(paragraph.license.text.splitlines())) + " lines")
PARSE
  fail "the copyright file does not parse strictly: $(tail -3 "$WORK/copyright.txt")"
cat > "$WORK/copyright.expected" <<EXPECTED
*: 2026 the Lexipond developers: Expat
data/profane-words.txt: 2016 Titus Wormer <tituswormer@gmail.com>: Expat
data/words.txt: 2000-2018 Kevin Atkinson | 2016 Benjamin Titze | 1997 Princeton University | 1993-1999 J Ross Beresford | 1993 Geoff Kuenning: SCOWL
licence Expat: $(grep -c '' "$source_dir/LICENSE") lines
EXPECTED
diff "$WORK/copyright.expected" "$WORK/copyright.txt" || fail "the copyright file's paragraphs are not as expected"
[[ $(dpkg-deb -f "$deb" Maintainer) == "Lexipond Developers <developers@lexipond.org>" ]] ||
  fail "the maintainer is $(dpkg-deb -f "$deb" Maintainer)"
MANWIDTH=80 man -l "$root/usr/share/man/man6/lexipond.6.gz" 2> "$WORK/man.err" | grep -q "/usr/share/games/lexipond" ||
  fail "the packaged man page does not name the data folder /usr/share/games/lexipond: $(cat "$WORK/man.err")"

# The unpacked game, started in a folder without data far from any build
# tree, finds its manual and its word files in the unpacked tree.
start_game "$game"
wait_for_text "ESC - End Program"
open_manual
keys Escape
wait_for_text "ESC - End Program"
enter_play Tester
keys 7 Enter
wait_for_text "Press any key to start" 10
kill -TERM "$GAME"
expect_status 143 5
echo "the Debian package: all checks passed"
