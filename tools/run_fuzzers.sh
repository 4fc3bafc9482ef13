#!/usr/bin/env bash
# Runs every libFuzzer target of a build for a fixed time each, starting from the
# seeds in the repository; new inputs go to the build folder, never to the seeds.
set -eu
build=$1 seeds=$2 seconds=$3
status=0
for fuzzer in "$build"/*_fuzzer; do
  name=$(basename "$fuzzer" _fuzzer)
  corpus="$build/corpus/$name"
  mkdir -p "$corpus" "$build/artifacts"
  seed_dir="$seeds/$name"
  [ -d "$seed_dir" ] || seed_dir=""
  echo "fuzzing $name for ${seconds}s"
  if ! "$fuzzer" "$corpus" $seed_dir -max_total_time="$seconds" -artifact_prefix="$build/artifacts/$name-" \
      >"$build/$name.log" 2>&1; then
    echo "FAILED: $name (see $build/$name.log and $build/artifacts/)"
    tail -n 30 "$build/$name.log"
    status=1
  else
    tail -n 1 "$build/$name.log"
  fi
done
exit $status
