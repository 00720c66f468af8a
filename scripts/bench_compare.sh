#!/usr/bin/env bash
# bench_compare.sh OLD_BUILD NEW_BUILD BENCH [FILTER]: one benchmark program of two builds
# (OLD_BUILD/bench/BENCH and NEW_BUILD/bench/BENCH, say the code before and after a change),
# compared in one sitting on one machine: the two are run alternately, old then new, RUNS times
# each (10 unless KALVEDO_BENCH_RUNS says otherwise), each run one repetition of every row
# that FILTER (a --benchmark_filter regex) picks. Prints for each row the median real time of
# either build, the ratio new / old, and SLOWER where the new build is more than 5 % slower
# (a regression), with each row's spread (the larger of the two builds' interquartile ranges
# over their medians: a ratio within it is the machine's noise); the exit status is 1 when a
# row is slower, else 0. Alternating keeps a drift of the
# machine's load or clock from landing on one build only.
#
# CGAL's times, which some benchmarks measure beside ours, are left out of every run
# (KALVEDO_BENCH_OURS_ONLY=1) unless KALVEDO_BENCH_OURS_ONLY is set otherwise. The JSON of
# every run stays in a temporary folder, named at the end. Needs python3 (no extra packages).
set -euo pipefail

if [ $# -lt 3 ] || [ $# -gt 4 ]; then
  echo "usage: bench_compare.sh OLD_BUILD NEW_BUILD BENCH [FILTER]" >&2
  exit 2
fi
old="$1/bench/$3"
new="$2/bench/$3"
filter="${4:-}"
runs="${KALVEDO_BENCH_RUNS:-10}"
for program in "$old" "$new"; do
  [ -x "$program" ] || { echo "bench_compare: $program is not a built benchmark" >&2; exit 2; }
done
export KALVEDO_BENCH_OURS_ONLY="${KALVEDO_BENCH_OURS_ONLY:-1}"

out="$(mktemp -d "${TMPDIR:-/tmp}/bench_compare.XXXXXX")"
args=(--benchmark_format=console --benchmark_repetitions=1)
[ -n "$filter" ] && args+=("--benchmark_filter=$filter")
for ((run = 1; run <= runs; run++)); do
  for side in old new; do
    program="$old"
    [ "$side" = new ] && program="$new"
    echo "== run $run of $runs: $side ($program)" >&2
    "$program" "${args[@]}" --benchmark_out="$out/$side-$run.json" --benchmark_out_format=json > /dev/null
  done
done

status=0
python3 - "$out" "$runs" <<'EOF' || status=$?
import json, statistics, sys
out, runs = sys.argv[1], int(sys.argv[2])
# Real time of each row per run, in milliseconds, and the rows in the order the program ran them.
times = {"old": {}, "new": {}}
order = []
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
for side in ("old", "new"):
    for run in range(1, runs + 1):
        with open(f"{out}/{side}-{run}.json") as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
                    continue
                name = b["name"]
                times[side].setdefault(name, []).append(b["real_time"] * scale[b.get("time_unit", "ns")])
                if name not in order:
                    order.append(name)
def iqr(values):
    """The interquartile range of the runs of one row (0 for fewer than two)."""
    if len(values) < 2:
        return 0.0
    q = statistics.quantiles(values, n=4)
    return q[2] - q[0]

width = max([len(n) for n in order] + [3])
print(f"{'row':<{width}}  {'old ms':>11}  {'new ms':>11}  {'new/old':>7}  {'spread':>6}")
slower = 0
for name in order:
    o, n = times["old"].get(name), times["new"].get(name)
    if not o or not n:
        side = "old" if not o else "new"
        print(f"{name:<{width}}  {'':>11}  {'':>11}  {'':>7}  only in one build (none in {side})")
        continue
    mo, mn = statistics.median(o), statistics.median(n)
    ratio = mn / mo if mo > 0 else float("inf")
    spread = max(iqr(o) / mo if mo > 0 else 0.0, iqr(n) / mn if mn > 0 else 0.0)
    flag = "  SLOWER" if ratio > 1.05 else ""
    slower += 1 if flag else 0
    print(f"{name:<{width}}  {mo:11.4f}  {mn:11.4f}  {ratio:7.3f}  {100 * spread:5.1f}%{flag}")
print(f"medians of {runs} alternating runs; {slower} row(s) more than 5 % slower")
sys.exit(1 if slower else 0)
EOF
echo "runs' JSON in $out" >&2
exit $status
