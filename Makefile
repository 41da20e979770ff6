# make run: build and start the clock.  make test: build and pass every test (plain and sanitized).
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
# Each build folder keeps its own settings, so switching between make run and make test rebuilds
# nothing: build/ for the programs (warnings only reported, or WERROR=ON), build-test/ and
# build-asan/ for the tests (warnings are errors there, so none slips in).
BUILD ?= build
TEST_BUILD ?= build-test
ASAN_BUILD ?= build-asan
WERROR ?= OFF

# Every configure names WERROR, so a value cached by an earlier configure never lingers.
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLW_WERROR=$(WERROR) >/dev/null

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all run test programs build build-test build-asan bench clean deps-run deps-test deps-fuzz fuzz soak

all: build

deps-run:
	@tools/install-deps.sh run

deps-test:
	@tools/install-deps.sh test

deps-fuzz:
	@tools/install-deps.sh fuzz

build: deps-run
	@$(CONFIGURE)
	@cmake --build $(BUILD) -j $(JOBS)

build-test: deps-test
	@cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLW_WERROR=ON >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)

build-asan: deps-test
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLW_SANITIZE=ON -DLW_WERROR=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

programs: deps-run
	@$(CONFIGURE)
	@cmake --build $(BUILD) -j $(JOBS) --target programs

run: programs
	@if [ -x $(BUILD)/lumenwatch ]; then $(BUILD)/lumenwatch; \
	else echo "lumenwatch is not built: $(BUILD)/ is configured with -DLW_WINDOW=OFF"; exit 1; fi

test: build-test build-asan
	@cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# make web: the page in build-web/ (with Emscripten, in build-wasm/). make serve-web: serve it here.
.PHONY: web serve-web deps-web
WEB_PORT ?= 8000

deps-web:
	@tools/install-deps.sh web

web: deps-web
	@tools/build-web.sh build-wasm

serve-web: web
	@echo "LumenWatch at http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops)"
	@cd build-web && python3 -m http.server --bind 127.0.0.1 $(WEB_PORT)

bench: build
	@for b in $(BUILD)/bench/*_bench; do $$b; done

# Seven simulated days of random keys under the sanitizers, invariants checked (bench/soak.cpp).
soak: build-asan
	@$(ASAN_BUILD)/bench/soak $(SOAK_ARGS)

# Each fuzzing harness for FUZZ_SECONDS, all at once (clang, sanitized); see tests/fuzz.
fuzz: deps-fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLW_SANITIZE=ON \
	  -DLW_FUZZ=ON -DLW_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@tests/fuzz/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(ASAN_BUILD) $(DEB_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD) build-wasm build-web

# make windows: in build-windows/, cross-built with mingw-w64 (cmake/mingw-w64.cmake): the clock
# lumenwatch.exe, its screensaver lumenwatch.scr, lumenwatch-replay.exe, and what a Windows user
# installs: lumenwatch-VERSION-setup.exe and the portable lumenwatch-VERSION-windows.zip.
.PHONY: windows deps-windows
WINDOWS_BUILD ?= build-windows

deps-windows:
	@tools/install-deps.sh windows

windows: deps-windows
	@CMAKE_BUILD_PARALLEL_LEVEL=$(JOBS) LW_WERROR=$(WERROR) tools/build-windows.sh $(WINDOWS_BUILD) programs

# make deb: the Debian package build/lumenwatch_VERSION_ARCH.deb, built with Debian's flags in build-deb/.
# make docs: every picture in docs/ anew from its replay script, and the icons.
.PHONY: deb docs deps-deb deps-docs
DEB_BUILD ?= build-deb

deps-deb:
	@tools/install-deps.sh deb

deb: deps-deb
	@tools/build-deb.sh $(DEB_BUILD) $(BUILD)

deps-docs:
	@tools/install-deps.sh docs

docs: deps-docs programs
	@tools/docs-pictures.sh $(BUILD)/lumenwatch-replay
	@tools/draw-icons.py
