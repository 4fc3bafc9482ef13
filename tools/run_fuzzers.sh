#!/usr/bin/env bash
# Runs every libFuzzer target of a build for a fixed time each, starting from the
# seeds in the repository; new inputs go to the build folder, never to the seeds.
# The targets run inside the build folder, where the built help file lies.
set -eu
build=$(cd "$1" && pwd) seeds=$(cd "$2" && pwd) seconds=$3
status=0
cd "$build"
for fuzzer in "$build"/*_fuzzer; do
  name=$(basename "$fuzzer" _fuzzer)
  mkdir -p "corpus/$name" artifacts
  seed_dir="$seeds/$name"
  [ -d "$seed_dir" ] || seed_dir=""
  echo "fuzzing $name for ${seconds}s"
  # shellcheck disable=SC2086
  if ! "$fuzzer" "corpus/$name" $seed_dir -max_total_time="$seconds" \
      -artifact_prefix="artifacts/$name-" >"$name.log" 2>&1; then
    echo "FAILED: $name (see $build/$name.log and $build/artifacts/)"
    tail -n 30 "$name.log"
    status=1
  else
    tail -n 1 "$name.log"
  fi
done
exit $status
