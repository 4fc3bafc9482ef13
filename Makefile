# Thin front door: the real build is CMake with presets.
BUILD_PACKAGES := cmake g++ make libncurses-dev libgtest-dev
# dpkg-shlibdeps gives the Debian package's dependencies their versions.
PACKAGE_PACKAGES := dpkg-dev
# tmux drives the real program in the end-to-end tests; clang brings libFuzzer.
TEST_PACKAGES := $(BUILD_PACKAGES) $(PACKAGE_PACKAGES) tmux locales clang clang-format libclang-rt-14-dev valgrind git
JOBS := $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60

.PHONY: run test build fuzz package bench clean deps-build deps-test

run: build
	cd build && ./tarvosen

build: deps-build
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

test: deps-test build
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset default -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=10

fuzz: deps-test
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	tools/run_fuzzers.sh build-fuzz tests/fuzz/seeds $(FUZZ_SECONDS)

# Timed: start-up, terminal bytes, instructions, system calls and memory against a bare
# curses program, whiptail and dialog.
bench: build
	@tools/install_packages.sh whiptail dialog valgrind strace
	bench/run_bench.sh build

package: deps-build
	@tools/install_packages.sh $(PACKAGE_PACKAGES)
	cmake --preset package >/dev/null
	cmake --build --preset package -j $(JOBS) --target package
	@ls build-package/*.deb

deps-build:
	@tools/install_packages.sh $(BUILD_PACKAGES)

deps-test:
	@tools/install_packages.sh $(TEST_PACKAGES)

clean:
	rm -rf build build-sanitize build-package build-fuzz
