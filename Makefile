# Thin front door: the real build is CMake with presets.
PACKAGES := cmake g++ make libncurses-dev libgtest-dev tmux locales
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test build deps clean package

run: build
	cd build && ./tarvosen

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

test: build
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset default -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing packages:$$missing"; \
	    echo "Install them with: sudo apt-get install$$missing"; exit 1; \
	  fi; \
	fi

package: deps
	cmake --preset package >/dev/null
	cmake --build --preset package -j $(JOBS) --target package
	@ls build-package/*.deb

clean:
	rm -rf build build-sanitize build-package
