# Lexipond: `make play` builds the game and starts it; `make test` checks the
# formatting, runs clang-tidy, builds the game and runs every test, also under
# AddressSanitizer and UndefinedBehaviorSanitizer.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Ninja where it is installed: it builds the layers side by side, where the
# Makefile generator builds them one after another. A build folder keeps the
# generator it was first made with; CMAKE_GENERATOR in the environment wins.
ifneq ($(shell command -v ninja 2>/dev/null),)
export CMAKE_GENERATOR ?= Ninja
endif

.PHONY: play build test test-format test-tidy test-plain test-sanitize test-install \
  configure-test configure-sanitize build-plain build-sanitize bench fuzz package clean

play: build
	./build/lexipond

build:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXIPOND_TESTS=OFF
	cmake --build build -j $(JOBS)

# The steps side by side, each step's output shown whole when it ends: the
# format check, the plain build and the sanitizer build start together;
# once the plain build is done, its tests (the end-to-end flows first) and
# clang-tidy run while the sanitizer build goes on. The steps share the
# JOBS cores rather than each taking them all, so that the test command
# alone never asks for more than the machine has (and the flows, which
# wait for screens, are not starved): half go to the plain build, then to
# clang-tidy beside the plain tests (which mostly wait, and to which
# clang-tidy yields), half to the sanitizer build, its tests and the
# installation (at least one job each). Each step alone is one of the
# test-* targets below, with JOBS jobs of its own.
share = $(shell n=$$(( $(1) )); echo $$(( n > 0 ? n : 1 )))
PLAIN_JOBS ?= $(JOBS)
TIDY_JOBS ?= $(JOBS)
SANITIZE_JOBS ?= $(JOBS)
TIDY_AFTER ?=
test:
	@$(MAKE) --no-print-directory -j 8 --output-sync=target \
	  PLAIN_JOBS=$(call share,$(JOBS) / 2) TIDY_JOBS=$(call share,$(JOBS) / 2) TIDY_AFTER=build-plain \
	  SANITIZE_JOBS=$(call share,$(JOBS) - $(JOBS) / 2) \
	  test-format test-tidy test-plain test-sanitize test-install
	@echo "make test: every step passed"

# The project's C++ sources, formatted as .clang-format says.
FORMATTED = $(shell find src tools tests bench -name '*.cpp' -o -name '*.h')
test-format:
	@echo "clang-format --dry-run -Werror over src tools tests bench"
	@clang-format --dry-run -Werror $(FORMATTED)

# The plain test build: optimised (as players get it) with warnings as
# errors, so that a warning only optimisation brings out fails here. It is
# made as the Debian package has the game (its places under /usr and
# Debian's hardening), so that the package test packs the very game that
# the other tests ran, with no build of its own.
configure-test:
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Release -DLEXIPOND_WERROR=ON -DLEXIPOND_DEBIAN=ON \
	  -DCMAKE_INSTALL_PREFIX=/usr

# clang-tidy (.clang-tidy) over the project's own sources, in parallel, with
# warnings as errors; it reads the compile commands of build-test and needs
# nothing built. The full output stays in build-test/clang-tidy.log. The
# compile commands are GCC's: clang does not know all of its warning options.
# Beside the tests it yields to them (nice): no test waits for it. In
# make test it starts once the plain build is done (TIDY_AFTER), in that
# build's share of the cores.
RUN_CLANG_TIDY ?= run-clang-tidy
test-tidy: configure-test $(TIDY_AFTER)
	@echo "clang-tidy over src tools"
	@nice -n 10 $(RUN_CLANG_TIDY) -quiet -p build-test -j $(TIDY_JOBS) -extra-arg=-Wno-unknown-warning-option \
	  '^$(CURDIR)/(src|tools)/' > build-test/clang-tidy.log 2>&1 \
	  || { sed 's/\x1b\[[0-9;]*m//g' build-test/clang-tidy.log | grep -E '(error|warning):' | sort -u; exit 1; }

build-plain: configure-test
	cmake --build build-test -j $(PLAIN_JOBS)

# Every test; the long end-to-end flows start first (their COST).
test-plain: build-plain
	ctest --test-dir build-test --output-on-failure -j $(PLAIN_JOBS)

# The sanitizer build makes only what its tests run: the unit tests and the
# programs and data they use, not the end-to-end probes. Line tables (-g1)
# are what the sanitizers' reports need of the debug information. The
# standard headers of the program's libraries are precompiled
# (LEXIPOND_PRECOMPILE).
configure-sanitize:
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DLEXIPOND_WERROR=ON \
	  -DLEXIPOND_SANITIZE=ON -DLEXIPOND_PRECOMPILE=ON

build-sanitize: configure-sanitize
	cmake --build build-sanitize -j $(SANITIZE_JOBS) --target lexipond_unit_tests

test-sanitize: build-sanitize
	ctest --test-dir build-sanitize --output-on-failure -j $(SANITIZE_JOBS) -LE e2e

# The installation in the places of a build without the Debian package's
# layout (bin/, share/lexipond/): the sanitizer build is one, and builds
# everything the installation takes.
test-install: build-sanitize
	bash tests/e2e/run_flow.sh build-sanitize/lexipond docs_install

bench:
	bench/run.sh build-bench

# Runs each fuzz target for FUZZ_SECONDS (clang's libFuzzer), each from its
# seed corpus build-fuzz/corpus/TARGET (made at build time from the built
# word files, a small list and sample names, history and manual files);
# what the fuzzer finds is added there.
FUZZ_SECONDS ?= 60
fuzz:
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DLEXIPOND_FUZZ=ON -DLEXIPOND_TESTS=OFF
	cmake --build build-fuzz -j $(JOBS)
	@echo "Fuzz corpus: $(CURDIR)/build-fuzz/corpus/<target>"
	for target in build-fuzz/tests/fuzz/*_fuzz; do \
	  corpus=build-fuzz/corpus/$$(basename $$target); \
	  echo "$$(basename $$target): corpus $$corpus"; \
	  $$target -max_total_time=$(FUZZ_SECONDS) $$corpus || exit 1; \
	done

# The Debian package build-package/lexipond_VERSION_ARCH.deb (cpack -G DEB):
# the game in /usr/games, its data in /usr/share/games/lexipond.
package:
	bash tools/make_debian_package.sh . build-package $(JOBS)

clean:
	rm -rf build build-test build-sanitize build-bench build-fuzz build-package
