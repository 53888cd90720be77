# GQ — `make` builds into build/, `make run` starts GQ in run/, `make demo` in a sample family,
# `make test` runs all tests, `make install` installs GQ under PREFIX.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
CTEST_FLAGS ?=

# Where `make install` puts GQ (DESTDIR in front for a staging folder): the launcher as
# bin/gq, the program as lib/gq/gqprog, the shipped HELP and NAMEN in share/gq (from where
# the launcher copies them into a database's folder), the manual page as share/man/man1/gq.1.
PREFIX ?= /usr/local
DESTDIR ?=
bindir = $(DESTDIR)$(PREFIX)/bin
progdir = $(DESTDIR)$(PREFIX)/lib/gq
datadir = $(DESTDIR)$(PREFIX)/share/gq
man1dir = $(DESTDIR)$(PREFIX)/share/man/man1

.PHONY: all packages build run demo test test-unit test-asan stress fuzz bench clean help install\
  uninstall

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

# A generated sample family (a few hundred persons, two extra-information files) in demo/,
# made anew each time, and GQ started on it.
demo: build
	tools/make-demo $(BUILD)
	cd demo && ../bin/gq

install: build
	install -d $(bindir) $(progdir) $(datadir) $(man1dir)
	install -m 755 bin/gq $(bindir)/gq
	install -m 755 $(BUILD)/gqprog $(progdir)/gqprog
	install -m 644 data/HELP data/NAMEN $(datadir)/
	install -m 644 doc/gq.1 $(man1dir)/gq.1

# Removes exactly what install put there, and GQ's own folders; in a staging folder
# (DESTDIR) also the folders above them that are left empty.
uninstall:
	rm -f $(bindir)/gq $(progdir)/gqprog $(datadir)/HELP $(datadir)/NAMEN $(man1dir)/gq.1
	-rmdir $(progdir) $(datadir) 2>/dev/null
	$(if $(DESTDIR),-rmdir $(bindir) $(man1dir) $(DESTDIR)$(PREFIX)/share/man \
	  $(DESTDIR)$(PREFIX)/share $(DESTDIR)$(PREFIX)/lib 2>/dev/null; \
	  d='$(PREFIX)'; while [ -n "$$d" ] && [ "$$d" != / ] && rmdir '$(DESTDIR)'"$$d" 2>/dev/null; \
	  do d="$$(dirname "$$d")"; done)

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
