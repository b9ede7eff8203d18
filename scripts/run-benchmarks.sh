#!/usr/bin/env bash
# Runs every benchmark binary of a build folder with a short smoke setting and prints the figures.
# Usage: scripts/run-benchmarks.sh BUILD_DIR [extra benchmark flags]
set -uo pipefail
build=${1:?build folder}
shift || true
min_time=${SORVALDI_BENCH_MIN_TIME:-0.05}
status=0
for b in $(find "$build/bench" -maxdepth 2 -type f -executable -name 'bench_*' | sort); do
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time="$min_time" "$@" || status=1
done
# Figures only: a crashing benchmark is reported, but time never fails the run.
[ $status -eq 0 ] || echo "a benchmark binary exited with an error (see above)"
exit 0
