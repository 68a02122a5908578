#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang (libFuzzer, ASan, UBSan) in
# build-fuzz/ and runs each one for a fixed time, starting from its committed
# seeds in tests/fuzz/corpus/<name>/. Any crash, leak, time-out or broken rule
# fails the run; the input that caused it is kept in build-fuzz/fuzz-findings/.
#
#   bash tools/fuzz.sh                          every target, 30 s each
#   bash tools/fuzz.sh workbook_xls decode      only those targets
#   FUZZ_SECONDS=600 bash tools/fuzz.sh profile longer
#   bash tools/fuzz.sh --seeds-only             each target runs its seeds once
#
# A finding becomes a seed: copy it into tests/fuzz/corpus/<name>/ once the fault
# is mended, so every later run tries it first.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-30}
parallel=${FUZZ_JOBS:-$(nproc)}
build=build-fuzz
seeds_only=0
names=()
for arg in "$@"; do
  case "$arg" in
    --seeds-only) seeds_only=1 ;;
    *) names+=("$arg") ;;
  esac
done
if [ ${#names[@]} -eq 0 ]; then
  for source in tests/fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    names+=("${name#fuzz_}")
  done
fi

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed (bash tools/install-deps.sh --test)" >&2
  exit 1
fi

started=$(date +%s)
echo "fuzz: building the targets with clang in $build/"
# clang warns about other things than gcc; the warnings gate is the gcc build.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_FUZZ=ON -DTARNWICK_TESTS=OFF \
  -DTARNWICK_WERROR=OFF >/dev/null
cmake --build "$build" --target fuzzers --parallel "$parallel"
built=$(date +%s)
echo "fuzz: built in $((built - started)) s"

# Every target writes its inputs to files in a folder of its own below this one.
scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/tarnwick-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TARNWICK_FUZZ_TMP="$scratch"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/fuzz/lsan.supp:print_suppressions=0

logs=$build/fuzz-logs
rm -rf "$logs"
mkdir -p "$logs"

# One target: new inputs it finds go to fuzz-work/<name>/ (kept between runs, never
# into the committed seeds); a finding goes to fuzz-findings/<name>/.
run_one() {
  local name=$1
  local work=$build/fuzz-work/$name findings=$build/fuzz-findings/$name
  mkdir -p "$work" "$findings"
  local how=(-max_total_time="$seconds")
  if [ "$seeds_only" = 1 ]; then
    how=(-runs=0)
  fi
  local status=0
  "$build/fuzz/fuzz_$name" "${how[@]}" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work" "tests/fuzz/corpus/$name" >"$logs/$name.log" 2>&1 || status=$?
  echo "$status" >"$logs/$name.status"
}

for name in "${names[@]}"; do
  if [ ! -x "$build/fuzz/fuzz_$name" ]; then
    echo "fuzz: no target fuzz_$name" >&2
    exit 1
  fi
done
if [ "$seeds_only" = 1 ]; then
  echo "fuzz: running the seeds of ${#names[@]} targets"
else
  echo "fuzz: running ${#names[@]} targets for $seconds s each, $parallel at a time"
fi
running=0
for name in "${names[@]}"; do
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_one "$name" 2>/dev/null &  # the shell's own "Aborted" notes; the log has the report
  running=$((running + 1))
done
wait || true

failed=()
for name in "${names[@]}"; do
  status=$(cat "$logs/$name.status" 2>/dev/null || echo 1)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$name.log" | tail -1)
  if [ "$status" = 0 ]; then
    printf 'fuzz: %-16s ok      %s inputs\n' "$name" "${runs:-?}"
  else
    failed+=("$name")
    printf 'fuzz: %-16s FAILED  (exit %s) log %s\n' "$name" "$status" "$logs/$name.log"
  fi
done
for name in "${failed[@]}"; do
  echo
  echo "==== fuzz_$name: its report ===="
  # From the first sanitizer, libFuzzer or rule report on; the whole log when there is none.
  first=$(grep -n -m1 -E '==ERROR:|ERROR: libFuzzer|runtime error:|rule broken:' "$logs/$name.log" | cut -d: -f1 || true)
  sed -n "${first:-1},+40p" "$logs/$name.log"
  ls "$build/fuzz-findings/$name"/* 2>/dev/null | sed 's/^/finding: /' || true
done
finished=$(date +%s)
echo "fuzz: ${#names[@]} targets, ${#failed[@]} failed; $((finished - started)) s in all ($((built - started)) s building)"
[ ${#failed[@]} -eq 0 ]
