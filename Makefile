# Every target installs what is missing first (scripts/install-deps).
JOBS ?= $(shell nproc)
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: deps build test bench calcolith surflux clean

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build -j$(JOBS)

test: build
	ctest --test-dir build --output-on-failure -j$(JOBS)
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON >/dev/null
	@cmake --build build-sanitize -j$(JOBS)
	$(SANITIZER_ENV) ctest --test-dir build-sanitize --output-on-failure -j$(JOBS)

bench: build
	build/bin/bench

calcolith: build
	@mkdir -p run
	cd run && ../build/bin/calcolith

surflux: build
	@mkdir -p run
	cd run && ../build/bin/surflux

clean:
	rm -rf build build-sanitize
