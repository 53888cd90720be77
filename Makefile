# GQ — `make` builds into build/, `make run` starts GQ in run/, `make test` runs all tests.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
CTEST_FLAGS ?=

.PHONY: all packages build run test test-unit test-asan stress fuzz bench clean help

all: build

# The Debian packages the build and the tests need (tools/packages holds the one list):
# missing ones are installed with apt-get, through sudo when not root.
packages:
	@tools/packages

$(BUILD)/CMakeCache.txt: | packages
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: packages $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	mkdir -p run
	cd run && ../bin/gq

# Everything but the slow stress runs (label stress, see `make stress`).
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE stress $(CTEST_FLAGS)

# Unit and command tests only (no terminal needed).
test-unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L unit

# The same under the address and undefined-behaviour sanitizers.
test-asan:
	$(MAKE) BUILD=build-asan CMAKE_FLAGS="-DGQ_SANITIZE=ON -DGQ_BENCH=OFF $(CMAKE_FLAGS)" test-unit

# The slow runs: the real program killed with kill -9 at random moments, fifty times.
stress: build
	cd $(BUILD) && ctest --output-on-failure -L stress $(CTEST_FLAGS)

# Every fuzz target (fuzz/) for FUZZ_SECONDS each (default 60), built with clang and libFuzzer
# into build-fuzz/; a finding is kept in build-fuzz/findings/ and fails the run.
FUZZ_SECONDS ?= 60
fuzz: packages
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) tools/fuzz

# The shipped help file, made from its readable sources in data/help/ (taken in name order).
help: build
	cat data/help/*.txt | $(BUILD)/gqtext encode > data/HELP.new && mv data/HELP.new data/HELP

bench: build
	$(BUILD)/bench/gq_bench

clean:
	rm -rf $(BUILD) build-asan build-fuzz
