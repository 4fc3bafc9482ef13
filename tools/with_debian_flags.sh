#!/usr/bin/env bash
# Runs a command (a CMake configure step) with the compiler and linker flags a
# Debian package build uses: all of dpkg-buildflags' hardening (fortified
# functions, stack protector, PIE, relro and immediate binding). CMake reads
# CXXFLAGS and LDFLAGS only when a build folder is configured afresh; it knows
# no CPPFLAGS, so the preprocessor's flags go with the compiler's.
set -eu
if ! command -v dpkg-buildflags >/dev/null; then
  echo "dpkg-buildflags (package dpkg-dev) is needed for Debian's build flags" >&2
  exit 1
fi
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS
exec "$@"
