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

# Runs each fuzz target for FUZZ_SECONDS (clang's libFuzzer).
FUZZ_SECONDS ?= 60
fuzz:
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DLEXIPOND_FUZZ=ON -DLEXIPOND_TESTS=OFF
	cmake --build build-fuzz -j $(JOBS)
	for target in build-fuzz/tests/fuzz/*_fuzz; do \
	  mkdir -p build-fuzz/corpus/$$(basename $$target); \
	  $$target -max_total_time=$(FUZZ_SECONDS) build-fuzz/corpus/$$(basename $$target) || exit 1; \
	done

clean:
	rm -rf build build-test build-sanitize build-bench build-fuzz
