#!/usr/bin/env bash
# Runs the benchmarks against the programs of a build folder (default build/,
# the optimised build of `make build`). Extra arguments go to tarvosen-bench,
# e.g. --runs 50 or --only 12.
set -eu
build="${1:-build}"
[ $# -gt 0 ] && shift
# The programs are started from inside the build folder, so its path must not be relative.
build=$(cd "$build" && pwd)
if [ ! -x "$build/tarvosen-bench" ]; then
  echo "run_bench.sh: $build/tarvosen-bench is missing; build with TARVOSEN_BENCH=ON" >&2
  exit 1
fi
for tool in whiptail dialog valgrind; do
  command -v "$tool" >/dev/null || { echo "run_bench.sh: $tool is not installed" >&2; exit 1; }
done
exec "$build/tarvosen-bench" --build "$build" "$@"
