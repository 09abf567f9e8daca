# Every target installs what it needs first (scripts/install-deps): the programs only the
# build group, the tests and benchmarks the rest.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The build folder's makes run inside ours: no "Entering directory" for each of them.
MAKEFLAGS += --no-print-directory

.PHONY: all deps build test bench calcolith surflux programs install package clean

# A plain make builds the two programs.
all: programs

deps:
	@scripts/install-deps build test bench fuzz

build: deps
	@cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
	@cmake --build build -j$(JOBS)

test: build
	ctest --test-dir build --output-on-failure -j$(JOBS)
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_TESTING=ON >/dev/null
	@cmake --build build-sanitize -j$(JOBS)
	$(SANITIZER_ENV) ctest --test-dir build-sanitize --output-on-failure -j$(JOBS)

bench: build
	build/bin/bench
	@echo "The Python module against numexpr:"
	@PYTHONPATH=build/python /usr/bin/python3 bench/numexpr_bench.py build/bin/calcolith
	@echo "Start-up, whole runs over a pipe, no display:"
	@cd run && GFX_DISPLAY=none ../build/bin/startup_bench 200 'quit\r' ../build/bin/calcolith
	@cd run && GFX_DISPLAY=none ../build/bin/startup_bench 200 ' quit\r' ../build/bin/surflux

# The programs alone. A first configure leaves the tests out; a build folder that has
# them (make build, make test) keeps them.
programs:
	@scripts/install-deps build
	@test -f build/CMakeCache.txt || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
	@cmake --build build -j$(JOBS) --target calcolith surflux

# Either program alone, started in run/.
calcolith surflux:
	@scripts/install-deps build
	@test -f build/CMakeCache.txt || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
	@cmake --build build -j$(JOBS) --target $@
	@mkdir -p run
	cd run && ../build/bin/$@

# bin/, share/man/, share/surflux/, the library, its header, calcolith.pc and the Python
# module under PREFIX, the programs and the library stripped.
install: programs
	@cmake --build build -j$(JOBS) --target libcalcolith python_calcolith
	cmake --install build --prefix $(PREFIX) --strip

# A Debian package in build/, which lintian checks (dpkg-dev finds the library dependencies).
package: programs
	@scripts/install-deps package
	cd build && cpack

# Coverage-guided fuzzing with clang's libFuzzer, FUZZ_TIME seconds per target. New inputs
# go to build-fuzz/corpus/<target>, crashes to build-fuzz/artifacts/<target>.
FUZZ_TIME ?= 60
FUZZERS = expression compiler settings logo key_decoder

.PHONY: fuzz
fuzz:
	@scripts/install-deps build test bench fuzz
	@cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON -DFUZZ=ON -DBUILD_TESTING=ON >/dev/null
	@cmake --build build-fuzz -j$(JOBS) --target $(addprefix fuzz_,$(FUZZERS))
	@for t in $(FUZZERS); do \
	  mkdir -p build-fuzz/corpus/$$t build-fuzz/artifacts/$$t; \
	  dict=$(CURDIR)/tests/fuzz/dict/$$t.dict; \
	  if [ -f $$dict ]; then dict=-dict=$$dict; else dict=; fi; \
	  echo "fuzz_$$t: $(FUZZ_TIME) s"; \
	  $(SANITIZER_ENV) build-fuzz/bin/fuzz_$$t $(CURDIR)/build-fuzz/corpus/$$t $(CURDIR)/tests/fuzz/corpus/$$t \
	    $$dict -max_total_time=$(FUZZ_TIME) \
	    -artifact_prefix=$(CURDIR)/build-fuzz/artifacts/$$t/ 2>build-fuzz/fuzz_$$t.log \
	    || { tail -n 60 build-fuzz/fuzz_$$t.log; exit 1; }; \
	  grep '^Done' build-fuzz/fuzz_$$t.log; \
	done

clean:
	rm -rf build build-sanitize
