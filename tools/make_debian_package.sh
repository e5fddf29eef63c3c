#!/usr/bin/env bash
# Builds the Debian package of Lexipond:
#   make_debian_package.sh SOURCE_DIR BUILD_DIR [JOBS]
# configures BUILD_DIR as the package has the game (under /usr, the game in
# /usr/games, its data in /usr/share/games/lexipond), builds it there in a
# release build and runs cpack -G DEB; the last line it prints is the path
# of the .deb. dpkg-shlibdeps (package dpkg-dev) computes the dependencies.
set -euo pipefail
[[ $# -ge 2 ]] || { echo "usage: $0 SOURCE_DIR BUILD_DIR [JOBS]" >&2; exit 2; }
source_dir=$1 build_dir=$2 jobs=${3:-$(nproc 2>/dev/null || echo 2)}
command -v dpkg-shlibdeps > /dev/null || { echo "dpkg-shlibdeps (package dpkg-dev) is needed" >&2; exit 1; }
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DLEXIPOND_DEBIAN=ON -DLEXIPOND_TESTS=OFF -DLEXIPOND_WERROR=OFF
cmake --build "$build_dir" -j "$jobs"
rm -f "$build_dir"/lexipond_*.deb
(cd "$build_dir" && cpack -G DEB)
ls "$(cd "$build_dir" && pwd)"/lexipond_*.deb
