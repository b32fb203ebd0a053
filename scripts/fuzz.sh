#!/usr/bin/env bash
# Runs the fuzz harnesses of tests/fuzz/ (built with TW_FUZZ=1, see README "Fuzzing").
#
#   scripts/fuzz.sh short [name...]      each harness for FUZZ_SECONDS (12) over its corpus: for CI
#   scripts/fuzz.sh long [N] [name...]   each harness for N executions (10^6 when not given);
#                                        FUZZ_JOBS=k shares them among k parallel workers
#
# BUILD_DIR (default build-fuzz) is the build tree; when it has no harnesses yet it is configured
# and built with TW_COMPILER=clang TW_SANITIZE=1 TW_FUZZ=1. New inputs the fuzzer finds and any
# crashing input go to a temporary folder (FUZZ_OUT to keep them), never into the committed
# corpora: a crash is fixed in the game, then its input is added to tests/fuzz/<name>/corpus.
# Exits non-zero when any harness crashed, hung (10 s on one input), leaked or failed a check.
set -euo pipefail
ROOT_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export BUILD_DIR="${BUILD_DIR:-$ROOT_DIR/build-fuzz}"
MODE="${1:-}"
shift || true
RUNS=1000000
if [ "$MODE" = "long" ] && [[ "${1:-}" =~ ^[0-9]+$ ]]; then RUNS="$1"; shift; fi
case "$MODE" in
  short|long) ;;
  *) echo "usage: scripts/fuzz.sh short [name...] | long [N] [name...]" >&2; exit 2 ;;
esac

NAMES=("$@")
if [ ${#NAMES[@]} -eq 0 ]; then
  for d in "$ROOT_DIR"/tests/fuzz/*/; do
    compgen -G "$d*.cpp" > /dev/null && NAMES+=("$(basename "$d")")
  done
fi

# (grep reads the whole help: with -q it would stop early and the pipe would fail)
is_fuzzer() { [ -x "$1" ] && "$1" -help=1 2>&1 | grep -- "-runs" > /dev/null; }
if ! is_fuzzer "$BUILD_DIR/fuzz_${NAMES[0]}"; then
  echo "No libFuzzer harnesses in $BUILD_DIR: building them (clang, ASan + UBSan)."
  ( cd "$ROOT_DIR" && TW_COMPILER=clang TW_SANITIZE=1 TW_FUZZ=1 source scripts/setup.sh )
fi

OUT="${FUZZ_OUT:-$(mktemp -d "${TMPDIR:-/tmp}/tidewick-fuzz.XXXXXX")}"
mkdir -p "$OUT"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# A leak is a finding too; the booted game's one-off allocations are freed at exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

failed=()
for name in "${NAMES[@]}"; do
  bin="$BUILD_DIR/fuzz_$name"
  dir="$ROOT_DIR/tests/fuzz/$name"
  if ! is_fuzzer "$bin"; then echo "$bin is missing or not built with TW_FUZZ=1" >&2; exit 1; fi
  mkdir -p "$OUT/$name/new"
  args=(-timeout=10 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$OUT/$name/")
  [ -f "$dir/fuzz.dict" ] && args+=(-dict="$dir/fuzz.dict")
  if [ "$MODE" = "short" ]; then
    args+=(-max_total_time="${FUZZ_SECONDS:-12}")
  else
    args+=(-runs="$RUNS")
  fi
  log="$OUT/$name/log.txt"
  echo "== fuzz_$name ($MODE)"
  status=0
  jobs="${FUZZ_JOBS:-1}"
  if [ "$MODE" = "long" ] && [ "$jobs" -gt 1 ]; then
    # N workers share the corpus folder, each making its share of the executions; each writes
    # fuzz-<i>.log beside the corpus, which libFuzzer also copies into its own output.
    args=("${args[@]/#-runs=*/-runs=$(( (RUNS + jobs - 1) / jobs ))}")
    ( cd "$OUT/$name" && "$bin" "${args[@]}" -jobs="$jobs" -workers="$jobs" "$OUT/$name/new" "$dir/corpus" ) \
      > "$OUT/$name/jobs.txt" 2>&1 || status=$?
    cat "$OUT/$name"/fuzz-*.log > "$log"
    if grep -q -E "ERROR|check failed" "$log"; then status=1; fi
  else
    "$bin" "${args[@]}" "$OUT/$name/new" "$dir/corpus" > "$log" 2>&1 || status=$?
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | awk '{s += $1} END {print s}')
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | awk '{s += $1} END {print s}')
  echo "   executions ${runs:-?}, ${rate:-?} exec/s (all workers), exit $status; log $log"
  if [ "$status" -ne 0 ]; then
    failed+=("$name")
    grep -E "ERROR|check failed|SUMMARY|Test unit written" "$log" | head -20 || true
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found problems in: ${failed[*]} (inputs and logs under $OUT)" >&2
  exit 1
fi
echo "Fuzzing clean (${NAMES[*]}); new inputs and logs under $OUT"
