#!/usr/bin/env bash
# Builds the Debian package of Lexipond:
#   make_debian_package.sh SOURCE_DIR BUILD_DIR [JOBS]
# configures BUILD_DIR as the package has the game (under /usr, the game in
# /usr/games, its data in /usr/share/games/lexipond), builds it there in a
# release build and runs cpack -G DEB;
#   make_debian_package.sh --pack BUILD_DIR
# only packs BUILD_DIR, a build already configured and built that way (the
# test build of `make test` is one). The last line either prints is the
# path of the .deb. dpkg-shlibdeps (package dpkg-dev) computes the
# dependencies. The package is reproducible: two runs give the same bytes.
set -euo pipefail
usage="usage: $0 SOURCE_DIR BUILD_DIR [JOBS] | $0 --pack BUILD_DIR"
command -v dpkg-shlibdeps > /dev/null || { echo "dpkg-shlibdeps (package dpkg-dev) is needed" >&2; exit 1; }
if [[ ${1:-} == --pack ]]; then
  [[ $# -eq 2 ]] || { echo "$usage" >&2; exit 2; }
  build_dir=$2
  grep -qx 'LEXIPOND_DEBIAN:BOOL=ON' "$build_dir/CMakeCache.txt" 2> /dev/null ||
    { echo "$build_dir is not a build configured with -DLEXIPOND_DEBIAN=ON" >&2; exit 1; }
else
  [[ $# -ge 2 ]] || { echo "$usage" >&2; exit 2; }
  source_dir=$1 build_dir=$2 jobs=${3:-$(nproc 2>/dev/null || echo 2)}
  cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DLEXIPOND_DEBIAN=ON -DLEXIPOND_TESTS=OFF -DLEXIPOND_WERROR=OFF
  cmake --build "$build_dir" -j "$jobs"
fi
# Every date in the package is the last commit's (or the release date of the
# package's changelog, outside a git checkout; or SOURCE_DATE_EPOCH as
# given), so that two runs give the same bytes.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  SOURCE_DATE_EPOCH=$(git -C "${source_dir:-$(dirname "$0")/..}" log -1 --format=%ct 2> /dev/null) ||
    SOURCE_DATE_EPOCH=$(date -d "$(sed -n 's/^ -- .*>  //p' "$build_dir/debian/changelog")" +%s)
fi
export SOURCE_DATE_EPOCH
rm -f "$build_dir"/lexipond_*.deb
(cd "$build_dir" && cpack -G DEB)
ls "$(cd "$build_dir" && pwd)"/lexipond_*.deb
