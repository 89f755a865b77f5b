#!/usr/bin/env bash
# Runs every fuzz target (or those named, in that order) for SECONDS each over its corpus, from a
# GAME_FUZZ build:
#   tools/fuzz/run.sh BUILD_DIR SECONDS [TARGET...]
# FUZZ_PARALLEL targets run at once (default 3), each as one fuzzing process; a target stops at its
# first failure, or after FUZZ_RUNS executions when that is set. The corpora grow in
# BUILD_DIR/fuzz/corpus/<target> (seeded by gather_corpora.py), failing inputs land in
# BUILD_DIR/fuzz/artifacts/<target>/ and are minimised into tests/fuzz/regressions/<target>/, where
# the ordinary test suite replays them. Exits 1 when any target failed. Per-target logs:
# BUILD_DIR/fuzz/logs/<target>.log; one line per run (target, seconds, executions, CPU seconds,
# exit code) is added to BUILD_DIR/fuzz/runs.tsv. FUZZ_CPUS (a taskset list, e.g. "12-14") keeps the
# fuzzers on those cores, one fuzzer per core (FUZZ_PARALLEL is then the number of cores listed), so a
# shared machine keeps the rest.
set -uo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$1" && pwd)"
seconds="$2"
shift 2
parallel="${FUZZ_PARALLEL:-3}"
work="$build/fuzz"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$work"/fuzz_*; do targets+=("$(basename "$exe" | sed 's/^fuzz_//')"); done
fi
mkdir -p "$work/logs" "$work/seeds"
# The targets write their files into a sandbox under TMPDIR: memory when the machine has it, so that
# the readers' own flushes to disk do not set the pace.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
python3 "$ROOT/tools/fuzz/gather_corpora.py" "$work/seeds" >/dev/null

# The cores of FUZZ_CPUS, one by one ("11-12,14" -> 11 12 14).
cpus=()
if [ -n "${FUZZ_CPUS:-}" ]; then
  IFS=, read -ra ranges <<<"$FUZZ_CPUS"
  for r in "${ranges[@]}"; do
    if [[ "$r" == *-* ]]; then cpus+=($(seq "${r%-*}" "${r#*-}")); else cpus+=("$r"); fi
  done
  parallel=${#cpus[@]}
fi
runs=()
[ -n "${FUZZ_RUNS:-}" ] && runs=(-runs="$FUZZ_RUNS")

# run_one TARGET SLOT: runs TARGET on core SLOT of FUZZ_CPUS (anywhere without FUZZ_CPUS).
run_one() {
  local t="$1" exe="$work/fuzz_$1" pin=()
  [ ${#cpus[@]} -gt 0 ] && pin=(taskset -c "${cpus[$2]}")
  mkdir -p "$work/corpus/$t" "$work/artifacts/$t"
  # A reader that takes more than 2 s or allocates 256 MB at once on one input is a failure too. The
  # whole process may hold more (the sanitizers' shadow and quarantine, the engine and the corpus).
  local started=$SECONDS
  ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=64}" \
  /usr/bin/time -f "cpu %U %S" -o "$work/logs/$t.time" \
  "${pin[@]}" "$exe" -max_total_time="$seconds" "${runs[@]}" -timeout=2 -malloc_limit_mb=256 -rss_limit_mb=1024 \
    -max_len=1048576 -print_final_stats=1 \
    -dict="$work/seeds/$t.dict" -artifact_prefix="$work/artifacts/$t/" "$work/corpus/$t" "$work/seeds/$t" \
    >"$work/logs/$t.log" 2>&1
  local rc=$?
  local execs cpu
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/logs/$t.log" | grep -o '[0-9]*$' | tail -1)
  [ -n "$execs" ] || execs=$(grep -o '^#[0-9]*' "$work/logs/$t.log" | tail -1 | tr -d '#')
  cpu=$(awk '/^cpu /{printf "%.0f", $2 + $3}' "$work/logs/$t.time" 2>/dev/null)
  echo "$t: ${execs:-?} executions in $((SECONDS - started))s (${cpu:-?} CPU s), exit $rc"
  printf '%s\t%s\t%s\t%s\t%s\n' "$t" "$((SECONDS - started))" "${execs:-?}" "${cpu:-?}" "$rc" >>"$work/runs.tsv"
  for crash in "$work/artifacts/$t"/*; do
    [ -f "$crash" ] || continue
    local kept="$ROOT/tests/fuzz/regressions/$t/$(basename "$crash")"
    mkdir -p "$(dirname "$kept")"
    "${pin[@]}" "$exe" -minimize_crash=1 -max_total_time=30 -timeout=2 -malloc_limit_mb=256 -rss_limit_mb=1024 -exact_artifact_path="$kept" "$crash" \
      >>"$work/logs/$t.minimize.log" 2>&1
    [ -f "$kept" ] || cp "$crash" "$kept"
    echo "$t: kept $(basename "$crash") as tests/fuzz/regressions/$t/$(basename "$kept")"
    rm -f "$crash"
  done
  return $rc
}

# One worker per slot takes the next target from a shared queue, so each core runs one fuzzer at a time.
queue="$work/queue.$$"
printf '%s\n' "${targets[@]}" >"$queue"
status="$work/failed.$$"
rm -f "$status"
worker() {
  local slot="$1" t
  while true; do
    t=$(flock "$queue" sh -c 'head -n 1 "$1"; sed -i 1d "$1"' _ "$queue")
    [ -n "$t" ] || break
    run_one "$t" "$slot" || touch "$status"
  done
}
for ((slot = 0; slot < parallel; slot++)); do worker "$slot" & done
wait
rm -f "$queue"
[ -e "$status" ] && { rm -f "$status"; exit 1; }
exit 0
