# Lexipond: `make play` builds the game and starts it; `make test` builds it
# and runs every test, also under AddressSanitizer and UndefinedBehaviorSanitizer.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play build test test-plain test-sanitize bench fuzz clean

play: build
	./build/lexipond

build:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXIPOND_TESTS=OFF
	cmake --build build -j $(JOBS)

test: test-plain test-sanitize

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

clean:
	rm -rf build build-test build-sanitize build-bench build-fuzz
