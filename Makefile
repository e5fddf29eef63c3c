# Lexipond: `make play` builds the game and starts it; `make test` checks the
# formatting, runs clang-tidy, builds the game and runs every test, also under
# AddressSanitizer and UndefinedBehaviorSanitizer.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play build test test-format test-tidy test-plain test-sanitize bench fuzz package clean

play: build
	./build/lexipond

build:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXIPOND_TESTS=OFF
	cmake --build build -j $(JOBS)

# One step after the other: the steps share the build folders.
test:
	$(MAKE) test-format test-tidy
	$(MAKE) test-plain
	$(MAKE) test-sanitize

# The project's C++ sources, formatted as .clang-format says.
FORMATTED = $(shell find src tools tests bench -name '*.cpp' -o -name '*.h')
test-format:
	@echo "clang-format --dry-run -Werror over src tools tests bench"
	@clang-format --dry-run -Werror $(FORMATTED)

# clang-tidy (.clang-tidy) over the project's own sources, in parallel, with
# warnings as errors; it reads the compile commands of build-test. The full
# output stays in build-test/clang-tidy.log.
RUN_CLANG_TIDY ?= run-clang-tidy
test-tidy:
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXIPOND_WERROR=ON
	@echo "clang-tidy over src tools"
	@$(RUN_CLANG_TIDY) -quiet -p build-test -j $(JOBS) '^$(CURDIR)/(src|tools)/' > build-test/clang-tidy.log 2>&1 \
	  || { sed 's/\x1b\[[0-9;]*m//g' build-test/clang-tidy.log | grep -E '(error|warning):' | sort -u; exit 1; }

test-plain:
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXIPOND_WERROR=ON
	cmake --build build-test -j $(JOBS)
	ctest --test-dir build-test --output-on-failure -j $(JOBS)

test-sanitize:
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DLEXIPOND_WERROR=ON -DLEXIPOND_SANITIZE=ON
	cmake --build build-sanitize -j $(JOBS)
	ctest --test-dir build-sanitize --output-on-failure -j $(JOBS) -LE e2e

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
